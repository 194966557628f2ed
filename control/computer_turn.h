// Where the game loop asks for the next action of a turn: the mouse for a person, the engine for
// a computer seat.
#pragma once

#include "engine/engine.h"

// Runs one action of the current turn, as runTurn does for a person; a computer seat plays its
// whole turn in one call.
void runNextAction();
// The computer plays the current player's turn at `level`, shown as a person's clicks would be.
void runComputerTurn(engine::Level level);
// The turn a computer seat at `level` would choose for the current player: the same engine, seed
// and rules, nothing played.
TurnPath thinkOfComputerTurn(engine::Level level);
// Plays a whole turn's path through the click step and its drawing, one hop per pause of the pace,
// the menu answering meanwhile: a computer's turn, or another machine's in an online game.
void playTurnPath(const TurnPath& path);
