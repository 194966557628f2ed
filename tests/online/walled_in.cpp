// A position in which a player has no turn at all: branch 1 on its start points, walled in.
#include "tests/online/walled_in.h"

#include "rules/move_generation.h"
#include "tests/online/bot_player.h"
#include "tests/support/template_file.h"

namespace onlinetest {

Board walledInBoard() {
    Board board = testsupport::templateBoard();
    for (int hole = 1; hole <= HoleCount; ++hole)
        if (board[hole].occupant != 1 && board[hole].occupant != 4) board[hole].occupant = EmptyHole;
    // Every hole a piece of branch 1 reaches is filled, until it reaches none.
    while (!walledIn(board))
        for (std::int16_t hole = 1; hole <= HoleCount; ++hole)
            if (board[hole].occupant == 1)
                for (const std::int16_t target : reachableHoles(board, hole, PieceSelected)) board[target].occupant = 4;
    return board;
}

bool walledIn(const Board& board) {
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole)
        if (board[hole].occupant == 1 && !reachableHoles(board, hole, PieceSelected).empty()) return false;
    return true;
}

std::vector<std::int16_t> turnKeepingTheWall(const GameState& game) {
    for (const std::vector<std::int16_t>& turn : wholeTurns(game, 2)) {
        Board after = game.board;
        movePiece(after, turn.front(), turn.back());
        if (walledIn(after)) return turn;
    }
    return {};
}

}  // namespace onlinetest
