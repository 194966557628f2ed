// The take-back of a game with computer seats: a person who asks for it gets back to the start of
// their previous turn, the computers' replies undone with their own move, and tries again.
#include "control/turn_history.h"

#include <vector>

#include "control/computer_seat.h"
#include "control/game.h"
#include "control/shown_position.h"
#include "platform/machine.h"
#include "screen/drawing.h"

namespace {

// Everything a turn changes. The finish flags and the winner come back too: a player whose
// finishing move is taken back must play again.
struct TurnStart {
    Board board{};
    std::int16_t currentPlayer = 0;
    std::int16_t previousPlayer = 0;
    TurnState turnState = AwaitSelection;
    std::int16_t turnStartHole = NoHole;
    std::int16_t pieceHole = NoHole;
    ActiveFlags activeFlags{};
    std::int16_t winner = 0;

    friend bool operator==(const TurnStart&, const TurnStart&) = default;
};

std::vector<TurnStart> history;

TurnStart now() {
    return {game.board,         game.currentPlayer, game.previousPlayer, game.turnState,
            game.turnStartHole, game.pieceHole,     game.activeFlags,    game.winner};
}

// Where to go back to: the top is the start of the turn being played when a person plays it.
std::ptrdiff_t target() {
    auto index = static_cast<std::ptrdiff_t>(history.size()) - 1;
    if (!seatLevel(game, game.currentPlayer)) {
        if (index >= 0 && history.back().currentPlayer == game.currentPlayer) --index;
        while (index >= 0 && history[static_cast<std::size_t>(index)].currentPlayer != game.currentPlayer) --index;
    }
    return index;
}

}  // namespace

void forgetTurnHistory() { history.clear(); }

void rememberTurnStart() {
    // A turn handed back by a take-back begins again where it is already remembered.
    if (history.empty() || !(history.back() == now())) history.push_back(now());
}

bool takeBackTurns() {
    const std::ptrdiff_t index = target();
    if (index < 0) return false;
    const TurnStart& start = history[static_cast<std::size_t>(index)];
    replaceShownPosition([&] {
        game.board = start.board;
        game.currentPlayer = start.currentPlayer;
        game.previousPlayer = start.previousPlayer;
        game.turnState = start.turnState;
        game.turnStartHole = start.turnStartHole;
        game.pieceHole = start.pieceHole;
        game.activeFlags = start.activeFlags;
        game.winner = start.winner;
    });
    history.resize(static_cast<std::size_t>(index) + 1);
    return true;
}
