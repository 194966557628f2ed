// Random keys for hashing positions: one per piece of a branch in a hole.
#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"

namespace engine {

class Zobrist {
public:
    constexpr Zobrist() {
        // A fixed sequence (splitmix64), so that every run and every machine hash alike.
        std::uint64_t state = 0x7472697a656c6c65u;
        auto next = [&state] {
            std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
            return z ^ (z >> 31);
        };
        for (auto& hole : pieces_)
            for (auto& key : hole) key = next();
    }

    // A piece of `branch` (0 for any value outside 1..6) standing in `hole`.
    constexpr std::uint64_t piece(int hole, int branch) const {
        return pieces_[static_cast<std::size_t>(hole)][static_cast<std::size_t>(branch >= 1 && branch <= BranchCount ? branch : 0)];
    }

private:
    std::array<std::array<std::uint64_t, BranchCount + 1>, HoleCount + 1> pieces_{};
};

inline constexpr Zobrist ZobristKeys{};

}  // namespace engine
