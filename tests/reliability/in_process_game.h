// The whole game, the loader and the saver run in-process on the headless machine.
#pragma once

#include <functional>
#include <string>

#include "rules/game_state.h"

namespace reliability {

struct Outcome {
    int status = 0;    // what the program ended with; 0 when the script ran out
    GameState state;   // the game record when it ended
};

// Runs the program from its start (a zero game record) on `script`, with `pace` as its argument
// (none when empty).
Outcome playGame(const std::string& script, const std::string& pace);
// The same on a script that grows as the program runs (headless::runGrowing); `more` sees the
// game record as `game`.
Outcome playGrowing(const std::string& pace, const std::function<std::string()>& more);

// Loads `name` on a fresh record, with the player setup dialog when `askPlayers`, on `script`.
Outcome loadFile(const std::string& name, bool askPlayers, const std::string& script);
// Loads `name` as a saved game on a fresh record.
Outcome loadSaved(const std::string& name);

// Saves the parts of `state` that a game file holds under `name`; gives the status of the run.
int saveState(const GameState& state, const std::string& name);

// A name as a game file can hold it: a CR or a Ctrl-Z would end the line or the file, so the
// saver writes a blank for each.
std::string storableName(const PlayerName& name);

// The differences between the parts of two records that a game file holds, in words; the names
// of `expected` are compared as a file can hold them.
std::string storedDifferences(const GameState& expected, const GameState& actual);

}  // namespace reliability
