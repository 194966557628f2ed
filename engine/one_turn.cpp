// One turn ahead: each of the player's turns judged by the position it leaves, with a little
// chance added, and the best one taken.
#include "engine/one_turn.h"

namespace engine {
namespace {

std::uint32_t mix(std::uint32_t seed, TurnMove move) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(move.from) << 16) ^ static_cast<std::uint32_t>(move.to);
    h ^= h >> 16, h *= 0x7feb352du, h ^= h >> 15, h *= 0x846ca68bu, h ^= h >> 16;
    return h;
}

}  // namespace

OneTurnChoice::OneTurnChoice(SearchContext& context, const OneTurnSettings& settings, std::uint32_t seed)
    : context_(context), settings_(settings), seed_(seed) {}

bool OneTurnChoice::run(std::uint64_t until) {
    if (!started_) {
        started_ = true;
        moves_.resize(MaxPlayerTurns);
        moves_.resize(static_cast<std::size_t>(context_.playerTurns(moves_.data())));
    }
    while (next_ < moves_.size() && context_.work < until) {
        const TurnMove move = moves_[next_++];
        context_.position.make(move);
        int value = context_.evaluate(1);
        context_.position.unmake(move);
        ++context_.work;
        if (settings_.chance > 0) value += static_cast<int>(mix(seed_, move) % static_cast<std::uint32_t>(settings_.chance + 1));
        // Equal values go the seed's way, so that the same position met again need not give the same turn.
        const std::uint32_t draw = mix(~seed_, move);
        if (best_ == Pass || value > bestValue_ || (value == bestValue_ && draw > bestDraw_))
            best_ = move, bestValue_ = value, bestDraw_ = draw;
    }
    return next_ == moves_.size();
}

}  // namespace engine
