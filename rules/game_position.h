// A position of the game as a value: what stands in every hole, whose turn it is, who has finished.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"

// Everything a turn, a pass or a take-back changes in the one record, and nothing else: the holes'
// places and links, the names and the phase of the turn stay where they are.
struct GamePosition {
    OneBasedArray<std::int16_t, HoleCount> occupants{};
    std::int16_t currentPlayer = 0;
    std::int16_t previousPlayer = 0;
    ActiveFlags activeFlags{};
    std::int16_t winner = 0;
    bool gameOver = false;

    friend bool operator==(const GamePosition&, const GamePosition&) = default;
};

GamePosition positionOf(const GameState& game);
// Puts every field of the position into the game.
void putPosition(const GamePosition& position, GameState& game);
// Puts only the occupants back on the board.
void putOccupants(const GamePosition& position, Board& board);
