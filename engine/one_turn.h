// One turn ahead: each of the player's turns judged by the position it leaves, with a little
// chance added, and the best one taken.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/search_context.h"

namespace engine {

struct OneTurnSettings {
    int chance = 0;  // up to this much, in the evaluation's units, added to each turn's value
};

class OneTurnChoice {
public:
    OneTurnChoice(SearchContext& context, const OneTurnSettings& settings, std::uint32_t seed);

    // Works until every turn is judged or the context's work reaches `until`; true when done.
    bool run(std::uint64_t until);
    // The turn chosen (Pass when the player has none).
    TurnMove best() const { return best_; }

private:
    SearchContext& context_;
    OneTurnSettings settings_;
    std::uint32_t seed_;
    bool started_ = false;
    std::vector<TurnMove> moves_;
    std::size_t next_ = 0;
    TurnMove best_ = Pass;
    int bestValue_ = 0;
    std::uint32_t bestDraw_ = 0;
};

}  // namespace engine
