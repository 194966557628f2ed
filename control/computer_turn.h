// Where the game loop asks for the next action of a turn: the mouse for a person, the engine for
// a computer seat.
#pragma once

#include "engine/engine.h"

// Runs one action of the current turn, as runTurn does for a person; a computer seat plays its
// whole turn in one call.
void runNextAction();
// The computer plays the current player's turn at `level`, shown as a person's clicks would be.
void runComputerTurn(engine::Level level);
