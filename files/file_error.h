// The one-line report of an input or output error on a game file, and the end of the program it brings.
#pragma once

#include "rules/game_state.h"

// What the game reports besides the system's own error codes.
constexpr int IncompleteWrite = 101;
constexpr int NotAnInteger = 106;

// Writes the report on standard output and ends the program with the error number as its status.
// The graphics surface stays open: the report goes to the console, not the screen.
[[noreturn]] void reportFileError(int errorNumber, const FileName& fileName);
