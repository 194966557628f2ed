// Digests every client computes alike: of a position (to notice divergence) and of a board's geometry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/board.h"
#include "rules/game_state.h"

using PositionHash = std::array<std::uint8_t, 16>;

// The occupant of every hole, the current player and the six active flags, in that order, each as
// a little-endian 16-bit number after the label "trz1 position"; the first 16 bytes of its SHA-512.
PositionHash positionHash(const GameState& game);

// The same over every hole's position and links (not its occupant), after the label "trz1 board":
// clients whose templates differ would judge moves differently, so they cannot share a room.
PositionHash boardHash(const Board& board);

// The seed a computer seat of an online room thinks with, the same on every machine: from the
// room's name, the position and how many moves the room has played, so that whichever machine
// plays the seat chooses the turn the seat's own machine would have, and rooms play differently.
std::uint32_t computerSeed(std::string_view roomName, const GameState& game, int movesPlayed);
