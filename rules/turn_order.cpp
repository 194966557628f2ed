// Finishing and turn order: who has filled their targets, who won, whose turn is next.
#include "rules/turn_order.h"

bool targetsFilled(const Board& board, const BranchOwners& owners, std::int16_t player, const RuleSet& rules) {
    int owned = 0;
    int home = 0;
    int blockers = 0;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        if (owners[branch] != player) continue;
        ++owned;
        for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole) {
            const std::int16_t occupant = board[hole].occupant;
            if (occupant == branch)
                ++home;
            else if (occupant != EmptyHole && (!BranchOwners::holds(occupant) || owners[occupant] != player))
                ++blockers;
        }
    }
    if (home == ZoneSize * owned) return true;
    // A zone still full of the pieces that started there is no block: some of the own must be in.
    return rules.antiBlock && home > 0 && blockers > 0 && home + blockers == ZoneSize * owned;
}

bool checkFinished(const Board& board, const BranchOwners& owners, ActiveFlags& flags, std::int16_t player,
                   std::int16_t& winner, const RuleSet& rules) {
    // A player number from a damaged file has no flag to clear and cannot win.
    if (ActiveFlags::holds(player) && targetsFilled(board, owners, player, rules)) {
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
    game.gameOver = checkFinished(game.board, game.branchOwners, game.activeFlags, game.currentPlayer, game.winner,
                                  game.rules);
    const int count = game.playerCount;
    if (game.rules.antiBlock && count >= 1 && count <= MaxPlayers) {
        // The turn may have filled another player's zone with a blocker; each is asked in turn
        // order from the mover, so that the first of them to finish is the first recorded.
        for (int step = 1; step < count && !game.gameOver; ++step) {
            const int other = ((game.currentPlayer + step - 1) % count + count) % count + 1;
            if (game.activeFlags[other] != 1) continue;
            game.gameOver = checkFinished(game.board, game.branchOwners, game.activeFlags,
                                          static_cast<std::int16_t>(other), game.winner, game.rules);
        }
    }
    game.turnState = AwaitSelection;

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
