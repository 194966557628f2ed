// The rating list's hole ids (0..120, row by row from the top) and the game's hole numbers,
// matched through the places of the template's holes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "rules/board.h"

namespace ccp {

constexpr int IdCount = HoleCount;

// The template's board with its starting pieces, read from the bytes built into the program;
// nothing when they do not hold 121 sound hole records.
std::optional<Board> builtInBoard();

class StarIds {
public:
    // Orders the holes as the list does: by row (their height), then left to right. A board whose
    // rows do not have the star's lengths gives an empty table (sound() false).
    explicit StarIds(const Board& board);

    bool sound() const { return sound_; }
    std::int16_t hole(int id) const { return holes_[static_cast<std::size_t>(id)]; }
    int id(int hole) const { return ids_[static_cast<std::size_t>(hole)]; }

private:
    bool sound_ = false;
    std::array<std::int16_t, IdCount> holes_{};
    std::array<int, HoleCount + 1> ids_{};
};

}  // namespace ccp
