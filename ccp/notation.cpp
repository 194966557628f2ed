// The rating list's words for a board and a move, read and written for the game's own board.
#include "ccp/notation.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "rules/match_game.h"
#include "rules/move_rule.h"

namespace ccp {

// Translates between the text of the protocol and the game's own board and turns, with StarIds
// mapping the list's hole ids to board indexes and back. Reading is strict: the first thing wrong
// puts a sentence in `fault` and yields nothing, so a caller gets either a whole game or turn or a
// reason to pass on. Writing has no failure case. A move read is checked against the rules on the
// given game, which is left unchanged.
std::optional<GameState> readCells(std::string_view cells, int listPlayer, const Board& geometry, const StarIds& ids,
                                   std::string& fault) {
    if (listPlayer != 0 && listPlayer != 1) {
        fault = "the player to move must be 0 or 1";
        return std::nullopt;
    }
    if (cells.size() != IdCount) {
        fault = "the board has " + std::to_string(cells.size()) + " cells, not 121";
        return std::nullopt;
    }
    // The geometry supplies positions and links; every occupant named by an id is overwritten
    // below.
    Board board = geometry;
    std::array<int, 2> counts{};
    for (int id = 0; id < IdCount; ++id) {
        const char c = cells[static_cast<std::size_t>(id)];
        std::int16_t& occupant = board[ids.hole(id)].occupant;
        if (c == '.') {
            occupant = EmptyHole;
        } else if (c == '0' || c == '1') {
            occupant = c == '0' ? TopBranch : BottomBranch;
            ++counts[static_cast<std::size_t>(c - '0')];
        } else {
            // A byte of no printable letter is named by its value, so that the answer stays one clean line.
            const bool printable = c >= ' ' && c <= '~';
            fault = "cell " + std::to_string(id) + " holds " +
                    (printable ? "'" + std::string(1, c) + "'" : "byte " + std::to_string(static_cast<unsigned char>(c))) +
                    ", not '.', '0' or '1'";
            return std::nullopt;
        }
    }
    // The total alone would not do: 11 against 9 is refused as well.
    if (counts[0] != ZoneSize || counts[1] != ZoneSize) {
        fault = "the board holds " + std::to_string(counts[0]) + " pieces of player 0 and " + std::to_string(counts[1]) +
                " of player 1, not ten each";
        return std::nullopt;
    }
    return matchGame(board, gamePlayer(listPlayer));
}

std::string cellsOf(const Board& board, const StarIds& ids) {
    std::string cells(IdCount, '.');
    for (int id = 0; id < IdCount; ++id) {
        const std::int16_t occupant = board[ids.hole(id)].occupant;
        if (occupant == TopBranch) cells[static_cast<std::size_t>(id)] = '0';
        if (occupant == BottomBranch) cells[static_cast<std::size_t>(id)] = '1';
    }
    return cells;
}

std::string moveText(const TurnPath& path, const StarIds& ids) {
    std::string text;
    for (int i = 0; i < path.length; ++i) {
        if (i > 0) text += '-';
        text += std::to_string(ids.id(path.holes[static_cast<std::size_t>(i)]));
    }
    return text;
}

std::optional<TurnPath> readMove(std::string_view text, const GameState& game, const StarIds& ids,
                                 TurnGenerator& generator, std::string& fault) {
    std::vector<std::int16_t> holes;
    // Running up to and including the size makes an empty text or a trailing '-' yield an empty
    // word, which is refused. "5-17" gives 5, then 17, and stops with `at` at 5, past the size of
    // 4.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = std::min(text.find('-', at), text.size());
        int id = -1;
        const auto [next, error] = std::from_chars(text.data() + at, text.data() + end, id);
        // The number must fill its whole word, so "5x" fails. The size test bounds the list
        // however long the text is.
        if (error != std::errc{} || next != text.data() + end || id < 0 || id >= IdCount || holes.size() > HoleCount) {
            fault = "the move is not hole ids 0 to 120 joined by '-'";
            return std::nullopt;
        }
        holes.push_back(ids.hole(id));
        at = end + 1;
    }
    if (holes.size() < 2) {
        fault = "a move names at least its start and its end";
        return std::nullopt;
    }
    // Tested before the generator is asked, so that a wrong start gets its own message.
    if (!mayPickUp(game.board, game.branchOwners, holes.front(), game.currentPlayer)) {
        fault = "the move starts on no piece of the player to move";
        return std::nullopt;
    }
    // The generator's turn with that start and end: a step and a jump chain never end alike.
    const TurnPath known = generator.pathOf(game.board, TurnMove{holes.front(), holes.back()});
    if (known.empty()) {
        fault = "no turn of that piece ends there";
        return std::nullopt;
    }
    // With only the two ends given, the answer is the generator's path, which may hold landings
    // the text did not name. A longer text keeps its own route, once each hop is proved below.
    if (holes.size() == 2) return known;
    // A whole path: each landing a jump from the last onto an empty hole, none landed on twice.
    Board board = game.board;
    for (std::size_t i = 1; i < holes.size(); ++i) {
        // The search covers the start too, so a chain cannot come back to where it began.
        const bool again = std::find(holes.begin(), holes.begin() + static_cast<std::ptrdiff_t>(i), holes[i]) !=
                           holes.begin() + static_cast<std::ptrdiff_t>(i);
        if (again || !mayMoveTo(board, holes[i - 1], holes[i], InJumpChain, generator.rules())) {
            fault = "hop " + std::to_string(i) + " of the path is no jump";
            return std::nullopt;
        }
        // The piece moves along on the copy, so that the next hop is judged from its new hole and
        // with the one it left empty.
        movePiece(board, holes[i - 1], holes[i]);
    }
    TurnPath path;
    for (std::int16_t hole : holes) path.push(hole);
    return path;
}

}  // namespace ccp
