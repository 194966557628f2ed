// The game's one global record and the program that runs on it.
#pragma once

#include "rules/game_state.h"

extern GameState game;

// The whole program: start-up, then the outer loop until the program ends.
void trizelleMain(int argc, char** argv);
