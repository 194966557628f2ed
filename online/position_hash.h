// Digests every client computes alike: of a position (to notice divergence) and of a board's geometry.
#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"

using PositionHash = std::array<std::uint8_t, 16>;

// The occupant of every hole, the current player and the six active flags, in that order, each as
// a little-endian 16-bit number after the label "trz1 position"; the first 16 bytes of its SHA-512.
PositionHash positionHash(const GameState& game);

// The same over every hole's position and links (not its occupant), after the label "trz1 board":
// clients whose templates differ would judge moves differently, so they cannot share a room.
PositionHash boardHash(const Board& board);
