// The transposition table: what the search already knows of positions reached by other orders of turns.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/move_generation.h"

namespace engine {

enum class Bound : std::uint8_t { None, Exact, Lower, Upper };

struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t value = 0;
    TurnMove best{};
    std::int8_t depth = -1;
    Bound bound = Bound::None;
};

class TranspositionTable {
public:
    explicit TranspositionTable(int log2Size) : entries_(std::size_t{1} << log2Size), mask_(entries_.size() - 1) {}

    const TableEntry* find(std::uint64_t key) const {
        const TableEntry& e = entries_[key & mask_];
        return e.bound != Bound::None && e.key == key ? &e : nullptr;
    }
    // Deeper results stay; a new position takes the place of an old one of any depth.
    void store(std::uint64_t key, int depth, int value, Bound bound, TurnMove best) {
        TableEntry& e = entries_[key & mask_];
        if (e.key == key && e.depth > depth) return;
        e = TableEntry{key, value, best, static_cast<std::int8_t>(depth), bound};
    }

private:
    std::vector<TableEntry> entries_;
    std::size_t mask_;
};

}  // namespace engine
