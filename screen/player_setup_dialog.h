// The player setup dialog: how many play, their names, and which branch each moves.
#pragma once

#include <cstdint>

#include "rules/board.h"

// Called with the cursor hidden; returns with it hidden, drawing colour 15, the summary on screen.
void playerSetupDialog(BranchOwners& owners, std::int16_t& playerCount, ActiveFlags& flags, PlayerNames& names);

// Count button `choice` (0..3 for 2, 3, 4, 6 players) chosen: names emptied, cursor on line 1.
void applyCountChoice(std::int16_t choice, PlayerNames& names, std::int16_t& cursor);
// Moves the red name line one up or down; checks no bounds.
void moveNameCursor(bool up, std::int16_t& cursor, const PlayerNames& names);
