// "Annuler" after a completed move: one move back without computer seats; with them a person gets
// back to the start of their previous turn, the computers' replies undone with their own move.
#include "control/take_back.h"

#include "control/computer_seat.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/shown_position.h"
#include "rules/round_take_back.h"

void takeBackLastMove() {
    const std::vector<RecordedTurn>& turns = gameRecord().turns();
    if (turns.empty()) return;
    const RecordedTurn& last = turns.back();
    putOccupants(last.before, game.board);
    game.currentPlayer = last.seat;
    takeBackRecordTo(turns.size() - 1);
}

bool takeBackTurns() {
    const auto isPerson = [](std::int16_t seat) { return !seatLevel(game, seat).has_value(); };
    const std::optional<std::size_t> index = roundTakeBack(gameRecord(), game.currentPlayer, isPerson);
    if (!index) return false;
    const GamePosition start = gameRecord().turns()[*index].before;
    // The finish flags and the winner come back too: a player whose finishing move is taken back
    // must play again.
    replaceShownPosition([&] {
        putPosition(start, game);
        game.turnState = AwaitSelection;
        // The move before that turn is no longer the last one: nothing of it is to be put back.
        game.turnStartHole = NoHole;
    });
    takeBackRecordTo(*index);
    return true;
}
