// What every search of one turn shares: the generator, the distances, the position and the work done.
#include "engine/search_context.h"

namespace engine {

int SearchContext::generate(bool mine, TurnMove* out) {
    const auto turnsOf = [&](int p, TurnMove* at) {
        return position.playing(p) ? generator.playerTurns(position.board(), position.owners(),
                                                           static_cast<std::int16_t>(p), at)
                                   : 0;
    };
    int count = 0;
    if (mine) {
        count = turnsOf(player, out);
    } else {
        for (int other = 1; other <= position.playerCount(); ++other)
            if (other != player) count += turnsOf(other, out + count);
    }
    work += 4 + static_cast<std::uint64_t>(count) / 2;
    return count;
}

bool SearchContext::opponentsAtStart() const {
    for (int other = 1; other <= position.playerCount(); ++other)
        if (other != player && position.activeAtStart(other) && position.pieceCount(other) > 0) return true;
    return false;
}

bool SearchContext::decided() const {
    if (position.finished(player)) return true;
    if (!position.firstPlaceOpen()) return false;
    for (int other = 1; other <= position.playerCount(); ++other)
        if (other != player && position.activeAtStart(other) && position.finished(other)) return true;
    return false;
}

}  // namespace engine
