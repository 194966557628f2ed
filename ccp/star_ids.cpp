// The rating list's hole ids and the game's hole numbers, matched through the template's places.
#include "ccp/star_ids.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "ccp/template_bytes.h"

namespace ccp {
namespace {

constexpr std::array<int, 17> RowLengths{1, 2, 3, 4, 13, 12, 11, 10, 9, 10, 11, 12, 13, 4, 3, 2, 1};
// A game file's header runs to the winner's line; the holes' records follow.
constexpr int HeaderLines = 8;

}  // namespace

std::optional<Board> builtInBoard() {
    const std::string_view bytes(TemplateBytes, TemplateSize);
    Board board{};
    std::size_t at = 0;
    int line = 0;
    int hole = 0;
    while (at < bytes.size() && hole < HoleCount) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view text = bytes.substr(at, end - at);
        at = end + 1;
        if (++line <= HeaderLines) continue;
        // x y upRight upLeft right left downRight downLeft occupant
        std::array<int, 9> v{};
        const char* p = text.data();
        const char* last = text.data() + text.size();
        for (int& value : v) {
            while (p < last && *p == ' ') ++p;
            const auto [next, error] = std::from_chars(p, last, value);
            if (error != std::errc{}) return std::nullopt;
            p = next;
        }
        Hole& h = board[++hole];
        h.x = static_cast<std::int16_t>(v[0]);
        h.y = static_cast<std::int16_t>(v[1]);
        h.upRight = static_cast<std::int16_t>(v[2]);
        h.upLeft = static_cast<std::int16_t>(v[3]);
        h.right = static_cast<std::int16_t>(v[4]);
        h.left = static_cast<std::int16_t>(v[5]);
        h.downRight = static_cast<std::int16_t>(v[6]);
        h.downLeft = static_cast<std::int16_t>(v[7]);
        h.occupant = static_cast<std::int16_t>(v[8]);
    }
    if (hole != HoleCount) return std::nullopt;
    return board;
}

StarIds::StarIds(const Board& board) {
    std::vector<std::int16_t> order;
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) order.push_back(hole);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return board[a].y != board[b].y ? board[a].y < board[b].y : board[a].x < board[b].x;
    });
    // Each row of the list is one height of the screen; the star's rows have fixed lengths.
    std::size_t start = 0;
    for (int length : RowLengths) {
        const std::size_t end = start + static_cast<std::size_t>(length);
        for (std::size_t i = start; i < end; ++i)
            if (board[order[i]].y != board[order[start]].y) return;
        if (end < order.size() && board[order[end]].y == board[order[start]].y) return;
        start = end;
    }
    for (std::size_t id = 0; id < order.size(); ++id) {
        holes_[id] = order[id];
        ids_[static_cast<std::size_t>(order[id])] = static_cast<int>(id);
    }
    sound_ = true;
}

}  // namespace ccp
