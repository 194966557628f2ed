// Where "Annuler" goes back to in a game with computer seats: a whole round, not one move.
#include "rules/round_take_back.h"

std::optional<std::size_t> roundTakeBack(const MoveRecord& record, std::int16_t toMove,
                                         const std::function<bool(std::int16_t seat)>& isPerson) {
    if (isPerson(toMove)) return record.lastTurnWhere([&](std::int16_t seat) { return seat == toMove; });
    return record.lastTurnWhere(isPerson);
}
