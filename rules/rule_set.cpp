// The rules a game is played by, as the word a room's start event carries.
#include "rules/rule_set.h"

std::string ruleSetWord(const RuleSet&) {
    // Only the default rules exist: nothing differs from them.
    return {};
}

std::optional<RuleSet> readRuleSetWord(std::string_view) {
    // No switch is known yet, so no word names the rules: a machine refuses a game whose rules it
    // cannot judge rather than play it by other ones.
    return std::nullopt;
}
