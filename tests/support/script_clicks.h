// The clicks an input script makes on the game: where a hole or a menu button is aimed at, and the
// lines of one press there; each suite adds the waits its own pace needs.
#pragma once

#include <string>

#include "platform/hole_square.h"
#include "rules/board.h"
#include "screen/hole_square.h"

namespace testsupport {

// Menu button k (1 at the top), aimed left of the middle of its row.
constexpr platform::Point menuButtonPoint(int button) { return {70, 15 * button - 4}; }
inline platform::Point holePoint(const Board& board, int hole) { return holeMiddle(board[hole]); }

// The mouse moved to `at`, kept on the screen, then `buttons` pressed, held `holdMs` and let go.
std::string pressLines(platform::Point at, int buttons, int holdMs);

}  // namespace testsupport
