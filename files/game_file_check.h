// Whether a file would load as a saved game, found out without the screen: the loader's own reads
// and checks, without its drawing.
#pragma once

#include "rules/game_state.h"

// 0 when the file loads as a saved game (through "Charger") of the rules it names, whichever they
// are; otherwise the status the loader ends the program with: 1 when the first line is not the
// header, 106 for a value the game cannot hold, the system's error code when the file cannot be
// read. The loader's report line is printed as when it loads, but the program goes on.
int savedGameFault(const FileName& fileName);
// The same reading, keeping the game read into `into` (its rules those the file names, its
// branch owners derived from the count under them).
int readGameQuietly(const FileName& fileName, StoredGame& into);
