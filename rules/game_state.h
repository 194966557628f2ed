// The one record that holds every piece of game data for the whole run.
#pragma once

#include <cstdint>

#include "rules/board.h"

// Phase of a turn.
using TurnState = std::int16_t;
constexpr TurnState TurnOver = 0;
constexpr TurnState AwaitSelection = 1;
constexpr TurnState PieceSelected = 2;
constexpr TurnState InJumpChain = 3;

using FileName = BoundedString<255>;

// The parts of the game that a game file holds, and the branch owners that a load derives from
// the player count: what the loader fills in and the saver writes out.
struct StoredGame {
    Board board{};
    std::int16_t currentPlayer = 0;
    TurnState turnState = TurnOver;
    std::int16_t playerCount = 0;
    ActiveFlags activeFlags{};
    std::int16_t winner = 0;
    BranchOwners branchOwners{};
    PlayerNames playerNames{};
    // The rules the game is played by; a game file of other rules than the default says so.
    RuleSet rules{};
};

// The stored part is a base rather than a member, so that every routine still names the fields
// of the one record directly, and the loader and the saver take just that part of it.
struct GameState : StoredGame {
    std::int16_t previousPlayer = 0;
    std::int16_t turnStartHole = 0;
    std::int16_t pieceHole = 0;
    std::int16_t clickedHole = 0;
    bool gameOver = false;
    bool askPlayers = false;
    bool loadMode = false;
    bool dialogCancelled = false;
    FileName fileName;
    std::int16_t pace = 0;
    // Written only where the mouse is read: position in screen pixels and the button mask (1 left, 2 right, 4 middle).
    std::uint16_t mouseX = 0;
    std::uint16_t mouseY = 0;
    std::uint16_t mouseButtons = 0;
};
