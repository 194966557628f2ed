// The one-line report of an input or output error on a game file, and the end of the program it brings.
#pragma once

#include "rules/game_state.h"
#include "rules/rule_set.h"

// What the game reports besides the system's own error codes.
constexpr int IncompleteWrite = 101;
constexpr int NotAnInteger = 106;

// Writes the report on standard output and ends the program with the error number as its status.
// The graphics surface stays open: the report goes to the console, not the screen.
[[noreturn]] void reportFileError(int errorNumber, const FileName& fileName);

// A saved game of other rules than the game's: the graphics surface is closed, as for a file
// without its header, the report names both rules on standard output, and the program ends
// with status 1, that of a file the game does not load.
[[noreturn]] void reportOtherRules(const FileName& fileName, const RuleSet& fileRules, const RuleSet& gameRules);
