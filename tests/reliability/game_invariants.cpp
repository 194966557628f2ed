// What must hold of the game record, and of the picture, whenever a game waits for a click.
#include "game_invariants.h"

#include <optional>
#include <sstream>

#include "platform/headless/headless.h"
#include "screen/layout.h"

namespace reliability {
namespace {

// Checks a game record rule by rule and gathers what is broken as lines of text instead of
// stopping at the first. brokenInvariants looks at the board, the players and the turn of a
// running game; brokenSavedGame uses the first two again for a loaded file; pictureMismatches
// reads pixels from the headless machine instead. The checks share one Findings list, passed by
// reference, and leave early only where later tests would rest on a bad value. The owner table is
// the measure for the players, and a null from it marks a player count that has no table.
const BranchOwners* ownersFor(int playerCount) {
    static const BranchOwners two{{1, 1, 1, 2, 2, 2}};
    static const BranchOwners three{{1, 1, 2, 2, 3, 3}};
    // With four players the third and fifth branches belong to nobody, shown by -1.
    static const BranchOwners four{{1, -1, 2, 3, -1, 4}};
    static const BranchOwners six{{1, 2, 3, 4, 5, 6}};
    switch (playerCount) {
        case 2: return &two;
        case 3: return &three;
        case 4: return &four;
        case 6: return &six;
        default: return nullptr;
    }
}

class Findings {
public:
    // Parts of different types are joined in order: add("hole ", 5, " holds ", 9) stores "hole 5
    // holds 9".
    template <typename... Parts>
    void add(const Parts&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        list.push_back(text.str());
    }
    std::vector<std::string> list;
};

struct WrongPixel {
    int x, y, colour;
};

// The square is painted whole, so its corners and its middle tell what it shows.
std::optional<WrongPixel> firstWrongPixel(const Hole& hole, int expected) {
    // Nine points of a square 15 pixels wide: a hole at (100,50) is read from (100,50) to
    // (114,64).
    for (int dy : {0, 7, 14}) {
        for (int dx : {0, 7, 14}) {
            const int shown = headless::pixel(hole.x + dx, hole.y + dy);
            if (shown != expected) return WrongPixel{hole.x + dx, hole.y + dy, shown};
        }
    }
    return std::nullopt;
}

bool ownedBy(const GameState& g, int hole, int player) {
    // Each number is tested before it serves as an index, first the hole into the board, then its
    // occupant into the owners.
    if (!isHoleNumber(hole)) return false;
    const int occupant = g.board[hole].occupant;
    return occupant >= 1 && occupant <= BranchCount && g.branchOwners[occupant] == player;
}

void checkBoard(const GameState& g, const Board& geometry, Findings& f) {
    int pieces[BranchCount + 1] = {};
    for (int h = 1; h <= HoleCount; ++h) {
        const Hole& hole = g.board[h];
        Hole expected = geometry[h];
        // The occupant is copied over so that the comparison sees only position and links;
        // occupants change in play.
        expected.occupant = hole.occupant;
        if (!(hole == expected)) f.add("hole ", h, " has lost its position or links");
        if (hole.occupant == EmptyHole) continue;
        if (hole.occupant < 1 || hole.occupant > BranchCount) {
            f.add("hole ", h, " holds ", hole.occupant);
            // Skipping here keeps a bad occupant from being used as an index into the piece
            // counts.
            continue;
        }
        ++pieces[hole.occupant];
    }
    for (int b = 1; b <= BranchCount; ++b) {
        // No move takes a piece off the board, so a branch short of pieces means one was lost or
        // turned into another's.
        if (pieces[b] != ZoneSize) f.add("branch ", b, " has ", pieces[b], " pieces");
    }
}

void checkPlayers(const GameState& g, Findings& f) {
    const BranchOwners* owners = ownersFor(g.playerCount);
    if (owners == nullptr) {
        f.add("player count ", g.playerCount);
        // The count is the upper bound for the flag, winner and current player tests below, so
        // they mean nothing without a valid one.
        return;
    }
    if (!(g.branchOwners == *owners)) f.add("branch owners do not match the player count ", g.playerCount);
    int active = 0;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const int flag = g.activeFlags[p];
        if (flag != 0 && flag != 1) f.add("active flag ", p, " is ", flag);
        if (p > g.playerCount && flag != 0) f.add("player slot ", p, " above the count is active");
        if (p <= g.playerCount && flag == 1) ++active;
    }
    if (g.winner != 0) {
        if (g.winner < 1 || g.winner > g.playerCount)
            f.add("winner ", g.winner);
        else if (g.activeFlags[g.winner] != 0)
            f.add("winner ", g.winner, " is still playing");
    }
    if (g.currentPlayer < 1 || g.currentPlayer > g.playerCount) f.add("current player ", g.currentPlayer);
    // With three players, one finished leaves two active and the game must go on; two finished
    // leave one and it must be over.
    if (g.gameOver) {
        if (active != 1) f.add("the game is over with ", active, " players still playing");
        if (g.winner == 0) f.add("the game is over without a winner");
    } else if (active < 2) {
        f.add("the game goes on with ", active, " players still playing");
    }
}

void checkTurn(const GameState& g, Findings& f) {
    // This relies on the waiting states lying together in the order of their values, from
    // AwaitSelection to InJumpChain.
    if (g.turnState < AwaitSelection || g.turnState > InJumpChain) {
        f.add("turn state ", g.turnState, " while waiting for a click");
        return;
    }
    // NoHole is accepted here, but not once a move is under way, as the test further down demands
    // a real hole.
    if (g.turnStartHole != NoHole && !isHoleNumber(g.turnStartHole)) f.add("turn start hole ", g.turnStartHole);
    if (g.turnState == PieceSelected || g.turnState == InJumpChain) {
        if (!ownedBy(g, g.pieceHole, g.currentPlayer))
            f.add("the selected hole ", g.pieceHole, " holds no piece of the current player");
        if (!isHoleNumber(g.turnStartHole)) f.add("a move under way without its start hole");
    }
    if (g.turnState == PieceSelected && g.turnStartHole != g.pieceHole)
        f.add("a selected piece away from its start hole");
    // A chain may come back to where it began; the start hole then holds the moving piece itself,
    // so that case is left out.
    if (g.turnState == InJumpChain && isHoleNumber(g.turnStartHole) && g.turnStartHole != g.pieceHole &&
        g.board[g.turnStartHole].occupant != EmptyHole)
        f.add("the start hole of a jump chain is occupied");
    if (g.turnState == AwaitSelection && isHoleNumber(g.turnStartHole) && g.turnStartHole != g.pieceHole) {
        // After a completed move: the piece stands where the move ended, its start is empty.
        if (g.board[g.turnStartHole].occupant != EmptyHole) f.add("the last move's start hole is occupied");
        // The turn has already passed on by now, so the piece is matched with previousPlayer, not
        // currentPlayer.
        if (!ownedBy(g, g.pieceHole, g.previousPlayer)) f.add("the last move's piece is not the last player's");
    }
}

}  // namespace

std::vector<std::string> brokenInvariants(const GameState& g, const Board& geometry) {
    Findings f;
    checkBoard(g, geometry, f);
    checkPlayers(g, f);
    if (g.previousPlayer < 1 || g.previousPlayer > MaxPlayers) f.add("previous player ", g.previousPlayer);
    checkTurn(g, f);
    return f.list;
}

std::vector<std::string> brokenSavedGame(const GameState& loaded, const Board& geometry) {
    Findings f;
    checkBoard(loaded, geometry, f);
    GameState playing = loaded;
    playing.previousPlayer = 1;
    checkPlayers(playing, f);
    // checkTurn is not run on a loaded file: of the turn, only this state is looked at, and it
    // must be the one between moves.
    if (loaded.turnState != AwaitSelection) f.add("saved turn state ", loaded.turnState);
    return f.list;
}

std::vector<std::string> pictureMismatches(const Board& board, bool dialogOpen) {
    Findings f;
    for (int h = 1; h <= HoleCount; ++h) {
        const Hole& hole = board[h];
        // One shared pixel is enough: if the dialog began at x 100, a hole at x 86 would reach it
        // (86 + 14 = 100) and one at 85 would not.
        const bool covered = hole.x + 14 >= DialogArea.x1 && hole.x <= DialogArea.x2 && hole.y + 14 >= DialogArea.y1 &&
                             hole.y <= DialogArea.y2;
        if (dialogOpen && covered) continue;
        // The occupant's number is also its colour; a value below 1 expects colour 0.
        const int expected = hole.occupant >= 1 ? hole.occupant : 0;
        if (const auto wrong = firstWrongPixel(hole, expected))
            f.add("hole ", h, " shows colour ", wrong->colour, " at (", wrong->x, ",", wrong->y, ") instead of ",
                  expected);
    }
    return f.list;
}

}  // namespace reliability
