// What every search of one turn shares: the generator, the distances, the position and the work done.
#include "engine/search_context.h"

namespace engine {

int SearchContext::playerTurns(TurnMove* out) {
    const int count = position.playing(player) ? generator.playerTurns(position.board(), position.owners(),
                                                                       static_cast<std::int16_t>(player), out)
                                               : 0;
    work += 4 + static_cast<std::uint64_t>(count) / 2;
    return count;
}

}  // namespace engine
