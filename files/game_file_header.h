// The first line of a game file: the header, followed by the rules of a game played by other
// rules than the game's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/rule_set.h"

// The header alone for the game's own rules, so that such a file stays as it always was; for any
// other rules the header, a blank, "rules=" and the rule set's word, a line the game's own loader
// never took for a game file.
std::string headerLine(const RuleSet& rules);

// The rules a first line names: the game's own for the header alone, the word's for the header
// with a word of known rules; nothing for any other line.
std::optional<RuleSet> headerRules(std::string_view line);
