// The board and players model: who moves which branch, moving a piece, picking one up.
#include "rules/board.h"

namespace {

// Players own neighbouring points in the two- and three-player games; in the four-player game
// the pair 2 and 5 stays on each other's targets, where nobody needs to go.
constexpr std::int16_t OwnersForTwo[BranchCount] = {1, 1, 1, 2, 2, 2};
constexpr std::int16_t OwnersForThree[BranchCount] = {1, 1, 2, 2, 3, 3};
constexpr std::int16_t OwnersForFour[BranchCount] = {1, NoOwner, 2, 3, NoOwner, 4};
constexpr std::int16_t OwnersForSix[BranchCount] = {1, 2, 3, 4, 5, 6};
// Branch 1 starts at the top point and branch 4 at the bottom one.
constexpr std::int16_t OwnersForTwoOfOneBranch[BranchCount] = {1, NoOwner, NoOwner, 2, NoOwner, NoOwner};

bool oneBranchEach(std::int16_t playerCount, const RuleSet& rules) {
    return playerCount == 2 && rules.twoPlayerBranches == TwoPlayerBranches::One;
}

const std::int16_t* ownersFor(std::int16_t playerCount, const RuleSet& rules) {
    switch (playerCount) {
        case 2: return oneBranchEach(playerCount, rules) ? OwnersForTwoOfOneBranch : OwnersForTwo;
        case 3: return OwnersForThree;
        case 4: return OwnersForFour;
        case 6: return OwnersForSix;
        default: return nullptr;
    }
}

}  // namespace

void assignBranches(std::int16_t playerCount, BranchOwners& owners, ActiveFlags& flags, const RuleSet& rules) {
    if (const std::int16_t* row = ownersFor(playerCount, rules))
        for (int branch = 1; branch <= BranchCount; ++branch) owners[branch] = row[branch - 1];
    for (int player = 1; player <= MaxPlayers; ++player) flags[player] = player <= playerCount ? 1 : 0;
}

void clearUnplayedBranches(Board& board, const BranchOwners& owners, std::int16_t playerCount, const RuleSet& rules) {
    if (!oneBranchEach(playerCount, rules)) return;
    for (Hole& hole : board)
        if (BranchOwners::holds(hole.occupant) && owners[hole.occupant] == NoOwner) hole.occupant = EmptyHole;
}

void movePiece(Board& board, std::int16_t from, std::int16_t to) {
    // A hole number from a damaged file must not reach outside the board.
    if (from == to || !isHoleNumber(from) || !isHoleNumber(to)) return;
    board[to].occupant = board[from].occupant;
    board[from].occupant = EmptyHole;
}

bool mayPickUp(const Board& board, const BranchOwners& owners, std::int16_t hole, std::int16_t currentPlayer) {
    if (!isHoleNumber(hole)) return false;
    const std::int16_t occupant = board[hole].occupant;
    // Only a real branch number may index the owners; an empty hole (-1) or a stray value never selects.
    if (!BranchOwners::holds(occupant)) return false;
    // An unplayed branch stays put whatever number the current player holds.
    return owners[occupant] != NoOwner && owners[occupant] == currentPlayer;
}
