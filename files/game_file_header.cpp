// The first line of a game file: the header, and the rules of a game played by others.
#include "files/game_file_header.h"

#include "files/game_file.h"

namespace {

constexpr std::string_view RulesWord = " rules=";

}  // namespace

std::string headerLine(const RuleSet& rules) {
    if (rules == DefaultRules) return GameFileHeader;
    return std::string(GameFileHeader) + std::string(RulesWord) + ruleSetWord(rules);
}

std::optional<RuleSet> headerRules(std::string_view line) {
    const std::string_view header = GameFileHeader;
    if (line == header) return DefaultRules;
    if (!line.starts_with(header)) return std::nullopt;
    line.remove_prefix(header.size());
    if (!line.starts_with(RulesWord)) return std::nullopt;
    line.remove_prefix(RulesWord.size());
    // The default rules have no word: a header that names none is no game file.
    return readRuleSetWord(line);
}
