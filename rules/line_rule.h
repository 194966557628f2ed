// The jump along one line of holes, as a rule set allows it: the one place that says over which
// piece a jump goes and where it lands, for the move rule and the move generator alike.
#pragma once

#include <type_traits>

#include "rules/rule_set.h"

// The line's holes are numbered from 0, nearest the moving piece first; `occupied(i)` says whether
// the i-th holds a piece. Calls `land` with the index of the one hole a jump lands on, if any.
// A long symmetric jump goes over the line's first piece, at index k, with the k holes beyond it
// empty, to the hole at 2k + 1, which must be empty too; a piece further than halfway along the
// line leaves no room to land. A short jump goes only over the nearest hole, when it holds a
// piece, to the one right beyond it, when that one is empty.
template <JumpReach Reach, typename Occupied, typename Land>
inline void jumpLanding(int length, const Occupied& occupied, const Land& land) {
    if constexpr (Reach == JumpReach::Short) {
        if (length >= 2 && occupied(0) && !occupied(1)) land(1);
        return;
    }
    const int furthest = length / 2 - 1;
    for (int k = 0; k <= furthest; ++k) {
        if (!occupied(k)) continue;
        const int landing = 2 * k + 1;
        for (int i = k + 1; i <= landing; ++i)
            if (occupied(i)) return;
        land(landing);
        return;
    }
}

// Calls `use` with the rule set's jump reach as a constant (std::integral_constant), so that a
// search chooses its jump once and not at every line it looks along.
template <typename Use>
inline decltype(auto) withJumpReach(const RuleSet& rules, const Use& use) {
    switch (rules.jumps) {
        case JumpReach::Short: return use(std::integral_constant<JumpReach, JumpReach::Short>{});
        case JumpReach::LongSymmetric: break;
    }
    return use(std::integral_constant<JumpReach, JumpReach::LongSymmetric>{});
}

// The same jump for rules known only as the game runs.
template <typename Occupied, typename Land>
inline void jumpLanding(const RuleSet& rules, int length, const Occupied& occupied, const Land& land) {
    withJumpReach(rules, [&](auto reach) { jumpLanding<decltype(reach)::value>(length, occupied, land); });
}
