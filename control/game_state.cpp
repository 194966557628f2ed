// The one global game record, all zero at program start.
#include "control/game.h"

GameState game{};
