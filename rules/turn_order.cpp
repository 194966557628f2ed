// Finishing and turn order: who has filled their targets, who won, whose turn is next.
#include "rules/turn_order.h"

bool checkFinished(const Board& board, const BranchOwners& owners, ActiveFlags& flags, std::int16_t player,
                   std::int16_t& winner) {
    int owned = 0;
    int filled = 0;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        if (owners[branch] != player) continue;
        ++owned;
        for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole)
            if (board[hole].occupant == branch) ++filled;
    }
    // A player number from a damaged file has no flag to clear and cannot win.
    if (filled == ZoneSize * owned && ActiveFlags::holds(player)) {
        flags[player] = 0;
        if (winner == 0) winner = player;
    }
    int active = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (flags[p] == 1) ++active;
    return active == 1;
}

void advanceTurn(GameState& game) {
    game.previousPlayer = game.currentPlayer;
    game.gameOver = checkFinished(game.board, game.branchOwners, game.activeFlags, game.currentPlayer, game.winner);
    game.turnState = AwaitSelection;

    const int count = game.playerCount;
    if (count < 1 || count > MaxPlayers) {
        // Nobody can take a turn in a game with such a count.
        game.gameOver = true;
        return;
    }
    // Every player is looked at once at most: a game loaded with nobody left to play is over
    // rather than searched for ever.
    int player = game.currentPlayer;
    for (int advances = 0; advances < count; ++advances) {
        player = ((player % count) + count) % count + 1;
        game.currentPlayer = static_cast<std::int16_t>(player);
        if (game.gameOver || game.activeFlags[player] == 1) return;
    }
    game.gameOver = true;
}
