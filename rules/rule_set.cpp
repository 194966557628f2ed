// The rules a game is played by, as the word a room's start event and a saved game carry.
#include "rules/rule_set.h"

namespace {

// One switch and the name it goes by, in the order the word lists them.
struct Switch {
    std::string_view name;
    bool (*isOn)(const RuleSet&);
    void (*turnOn)(RuleSet&);
};

constexpr Switch Switches[] = {
    {"short", [](const RuleSet& r) { return r.jumps == JumpReach::Short; }, [](RuleSet& r) { r.jumps = JumpReach::Short; }},
    {"lock", [](const RuleSet& r) { return r.goalLock; }, [](RuleSet& r) { r.goalLock = true; }},
    {"antiblock", [](const RuleSet& r) { return r.antiBlock; }, [](RuleSet& r) { r.antiBlock = true; }},
    {"onebranch", [](const RuleSet& r) { return r.twoPlayerBranches == TwoPlayerBranches::One; },
     [](RuleSet& r) { r.twoPlayerBranches = TwoPlayerBranches::One; }},
};

}  // namespace

std::string ruleSetWord(const RuleSet& rules) {
    std::string word;
    for (const Switch& s : Switches) {
        if (!s.isOn(rules)) continue;
        if (!word.empty()) word += ',';
        word += s.name;
    }
    return word;
}

std::optional<RuleSet> readRuleSetWord(std::string_view word) {
    // The default rules have no word: an empty one names nothing, so a machine refuses it rather
    // than guess.
    if (word.empty()) return std::nullopt;
    RuleSet rules;
    while (true) {
        const std::size_t comma = word.find(',');
        const std::string_view name = word.substr(0, comma);
        const Switch* found = nullptr;
        for (const Switch& s : Switches)
            if (s.name == name) found = &s;
        if (found == nullptr || found->isOn(rules)) return std::nullopt;
        found->turnOn(rules);
        if (comma == std::string_view::npos) return rules;
        word.remove_prefix(comma + 1);
    }
}
