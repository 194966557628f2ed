// The names of the rules a game is played by, as the texts that say them.
#pragma once

#include <vector>

#include "rules/rule_set.h"
#include "texts/text_id.h"

// The name of each switch of `rules` that is on, in the order of the rule set's word; none for
// the game's own rules.
inline std::vector<Text> ruleNameTexts(const RuleSet& rules) {
    std::vector<Text> names;
    if (rules.jumps == JumpReach::Short) names.push_back(Text::RuleShortJumps);
    if (rules.goalLock) names.push_back(Text::RuleGoalLock);
    if (rules.antiBlock) names.push_back(Text::RuleAntiBlock);
    if (rules.twoPlayerBranches == TwoPlayerBranches::One) names.push_back(Text::RuleOneBranch);
    return names;
}
