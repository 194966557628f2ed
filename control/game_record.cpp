// The move record of the game being played: started with each game, a turn added as each ends.
#include "control/game_record.h"

#include <optional>
#include <utility>

#include "control/game.h"
#include "rules/turn_order.h"

namespace {

MoveRecord record;
// Unset means nobody handed a turn over, while a set but empty path is a handed-over pass; both
// are read as an empty path.
std::optional<std::vector<std::int16_t>> handedOver;
GameRecordWatcher watcher = nullptr;

void changed() {
    if (watcher != nullptr) watcher(record);
}

// The room's position names no previous player of its own: the game takes the player to move.
bool samePlace(const GamePosition& a, const GamePosition& b) {
    return a.occupants == b.occupants && a.currentPlayer == b.currentPlayer && a.activeFlags == b.activeFlags &&
           a.winner == b.winner && a.gameOver == b.gameOver;
}

}  // namespace

const MoveRecord& gameRecord() { return record; }

void watchGameRecord(GameRecordWatcher watching) { watcher = watching; }

void forgetGameRecord() {
    record = MoveRecord{};
    handedOver.reset();
}

void startGameRecord() {
    record.begin(positionOf(game));
    handedOver.reset();
    changed();
}

void handOverTurn(std::vector<std::int16_t> path) { handedOver = std::move(path); }

const std::vector<std::int16_t>& completedPath() {
    // Static, so that the reference returned for a pass outlives the call.
    static const std::vector<std::int16_t> none;
    return handedOver ? *handedOver : none;
}

void endTurn() {
    std::vector<std::int16_t> path = handedOver ? std::move(*handedOver) : std::vector<std::int16_t>{};
    // Moving the path out leaves the optional set, so it is cleared here; otherwise the next turn
    // would seem already handed over.
    handedOver.reset();
    const std::int16_t seat = game.currentPlayer;
    // The board already shows the move, so the earlier position is worked back from the path. Seat
    // and position must both be taken before advanceTurn passes the turn on.
    const GamePosition before = positionBeforeTurn(positionOf(game), path);
    advanceTurn(game);
    record.addTurn({seat, std::move(path), before, positionOf(game)});
    changed();
}

void takeBackRecordTo(std::size_t index) {
    record.takeBackTo(index);
    changed();
}

void followRoomPosition() {
    handedOver.reset();
    const GamePosition now = positionOf(game);
    if (samePlace(now, record.current())) return;
    // Searches from the newest turn, so a position that occurred twice drops the fewest turns.
    // With three turns it tests 2, 1, 0; the comparison comes before the decrement, so the
    // unsigned index ends the loop at 0 without wrapping into it.
    for (std::size_t index = record.turns().size(); index-- > 0;) {
        if (!samePlace(record.turns()[index].before, now)) continue;
        record.takeBackTo(index);
        changed();
        return;
    }
    record.begin(now);
    changed();
}
