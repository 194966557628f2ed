// A click on a hole as a pure step: for each turn state, hole and button, what happened and the
// game it leaves.
#include <gtest/gtest.h>

#include <string>

#include "rules/board_click.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

// The holes of the fixture: player 1's piece with an opponent's piece on its right, the empty
// hole beyond that one, an empty neighbour on its left, an empty hole straight two rows below
// (on no line with it), another piece of player 1 far away, and the hole two to the left where a
// chain began.
enum Spot { Piece, Opponent, Beyond, Neighbour, OffLine, OwnOther, ChainStart, NotAHole };

// A game together with the hole numbers that the spots stand for, so that the cases can name
// places and not numbers. The array has an entry for `NotAHole` too, which keeps that index valid
// and gives 0.
struct Fixture {
    GameState game{};
    std::int16_t holes[NotAHole + 1] = {};

    std::int16_t operator[](Spot s) const { return holes[s]; }
};

// Builds the position anew and the same way each time, so a test may change its copy and hold it
// against a fresh one.
Fixture fixture() {
    Fixture f;
    Board& board = f.game.board;
    board = templateBoard();
    for (Hole& h : board) h.occupant = EmptyHole;
    // Takes the first hole from 61 on that has every neighbour the spots need; the entry for
    // `Piece` being still 0 means none is found yet. Starting there also keeps `Piece` apart from
    // hole 1, where the other piece goes.
    for (int a = 61; a <= HoleCount && f.holes[Piece] == 0; ++a) {
        const Hole& h = board[a];
        // The order of the conditions matters: a neighbour's number is checked before it is used
        // as an index to look one hole further.
        if (!isHoleNumber(h.right) || !isHoleNumber(board[h.right].right) || !isHoleNumber(h.left) ||
            !isHoleNumber(board[h.left].left) || holeAtCorner(board, h.x, h.y + 56) == 0)
            continue;
        f.holes[Piece] = static_cast<std::int16_t>(a);
        f.holes[Opponent] = h.right;
        f.holes[Beyond] = board[h.right].right;
        f.holes[Neighbour] = h.left;
        f.holes[ChainStart] = board[h.left].left;
        f.holes[OffLine] = static_cast<std::int16_t>(holeAtCorner(board, h.x, h.y + 56));
    }
    f.holes[OwnOther] = 1;
    f.holes[NotAHole] = 0;
    // Occupants are not player numbers: with two players 1 and 2 both belong to player 1, and 4 to
    // the opponent.
    board[f[Piece]].occupant = 1;
    board[f[Opponent]].occupant = 4;
    board[f[OwnOther]].occupant = 2;
    f.game.playerCount = 2;
    assignBranches(2, f.game.branchOwners, f.game.activeFlags);
    f.game.currentPlayer = 1;
    // A value set before the click, by which a test can see whether `clickedHole` was written or
    // left alone.
    f.game.clickedHole = 77;
    return f;
}

constexpr int Left = 1;
constexpr int Right = 2;
// The buttons are bits, so both together are 1 + 2 = 3. That is neither a left nor a right click,
// and the cases expect it to do nothing.
constexpr int Both = 3;

// `from` and `to` are what the click reports, the `next` members what the game holds afterwards.
// They differ when nothing happens: the report names no hole while the game keeps its own.
struct ClickCase {
    const char* what;
    TurnState state;  // the piece stands on Piece; a chain began on ChainStart
    Spot clicked;
    int buttons;
    ClickKind kind;
    Spot from;  // the outcome's holes; NotAHole when nothing happened
    Spot to;
    TurnState nextState;
    Spot nextPieceHole;
    Spot nextTurnStartHole;  // NotAHole stands for NoHole here
};

// The button decides how a jump goes on: from `Piece` to `Beyond` the left one ends the turn, the
// right one leaves the chain open. In a chain the start stays on `ChainStart`, while a first jump
// has `Piece` as its start.
const ClickCase ClickCases[] = {
    {"own_piece_selected", AwaitSelection, Piece, Left, ClickKind::Selected, Piece, Piece, PieceSelected, Piece, Piece},
    {"opponent_piece_not_selected", AwaitSelection, Opponent, Left, ClickKind::Nothing, NotAHole, NotAHole,
     AwaitSelection, ChainStart, ChainStart},
    {"empty_hole_not_selected", AwaitSelection, Neighbour, Left, ClickKind::Nothing, NotAHole, NotAHole,
     AwaitSelection, ChainStart, ChainStart},
    {"right_button_selects_nothing", AwaitSelection, Piece, Right, ClickKind::Nothing, NotAHole, NotAHole,
     AwaitSelection, ChainStart, ChainStart},
    {"both_buttons_select_nothing", AwaitSelection, Piece, Both, ClickKind::Nothing, NotAHole, NotAHole,
     AwaitSelection, ChainStart, ChainStart},
    {"step_ends_the_move", PieceSelected, Neighbour, Left, ClickKind::Moved, Piece, Neighbour, TurnOver, Neighbour,
     Piece},
    {"single_left_jump_ends_the_move", PieceSelected, Beyond, Left, ClickKind::Moved, Piece, Beyond, TurnOver, Beyond,
     Piece},
    {"occupied_hole_deselects", PieceSelected, Opponent, Left, ClickKind::Deselected, Piece, Piece, AwaitSelection,
     Piece, NotAHole},
    {"the_piece_itself_deselects", PieceSelected, Piece, Left, ClickKind::Deselected, Piece, Piece, AwaitSelection,
     Piece, NotAHole},
    {"illegal_target_deselects", PieceSelected, OffLine, Left, ClickKind::Deselected, Piece, Piece, AwaitSelection,
     Piece, NotAHole},
    {"another_own_piece_only_deselects", PieceSelected, OwnOther, Left, ClickKind::Deselected, Piece, Piece,
     AwaitSelection, Piece, NotAHole},
    {"right_jump_begins_a_chain", PieceSelected, Beyond, Right, ClickKind::Jumped, Piece, Beyond, InJumpChain, Beyond,
     Piece},
    {"right_step_refused", PieceSelected, Neighbour, Right, ClickKind::Nothing, NotAHole, NotAHole, PieceSelected,
     Piece, Piece},
    {"right_click_on_the_piece_itself", PieceSelected, Piece, Right, ClickKind::Nothing, NotAHole, NotAHole,
     PieceSelected, Piece, Piece},
    {"both_buttons_move_nothing", PieceSelected, Neighbour, Both, ClickKind::Nothing, NotAHole, NotAHole,
     PieceSelected, Piece, Piece},
    {"jumping_piece_clicked_ends_the_chain", InJumpChain, Piece, Left, ClickKind::ChainEnded, Piece, Piece, TurnOver,
     Piece, ChainStart},
    {"left_jump_ends_the_chain", InJumpChain, Beyond, Left, ClickKind::JumpedAndEnded, Piece, Beyond, TurnOver,
     Beyond, ChainStart},
    {"right_jump_goes_on", InJumpChain, Beyond, Right, ClickKind::Jumped, Piece, Beyond, InJumpChain, Beyond,
     ChainStart},
    {"no_step_in_a_chain", InJumpChain, Neighbour, Left, ClickKind::Nothing, NotAHole, NotAHole, InJumpChain, Piece,
     ChainStart},
    {"no_right_step_in_a_chain", InJumpChain, Neighbour, Right, ClickKind::Nothing, NotAHole, NotAHole, InJumpChain,
     Piece, ChainStart},
    {"occupied_hole_in_a_chain_changes_nothing", InJumpChain, Opponent, Left, ClickKind::Nothing, NotAHole, NotAHole,
     InJumpChain, Piece, ChainStart},
    {"turn_over_takes_no_click", TurnOver, Neighbour, Left, ClickKind::Nothing, NotAHole, NotAHole, TurnOver,
     ChainStart, ChainStart},
};

// GoogleTest finds this by the type's namespace and prints a failing case by its name instead of
// its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class ApplyClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(ApplyClickTest, GivesTheOutcomeAndTheGameAfterIt) {
    const ClickCase& c = GetParam();
    Fixture f = fixture();
    GameState& game = f.game;
    game.turnState = c.state;
    // Waiting for a selection, both hole variables still name where the last move began and ended.
    const bool holding = c.state == PieceSelected || c.state == InJumpChain;
    game.pieceHole = holding ? f[Piece] : f[ChainStart];
    game.turnStartHole = c.state == PieceSelected ? f[Piece] : f[ChainStart];
    // Copied once the state and holes are set but before the click, so only the changes written
    // out below may differ afterwards.
    GameState expected = game;

    const ClickOutcome outcome = applyClick(game, f[c.clicked], static_cast<std::uint16_t>(c.buttons));

    const std::int16_t none = NoHole;
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.from, c.from == NotAHole ? none : f[c.from]);
    EXPECT_EQ(outcome.to, c.to == NotAHole ? none : f[c.to]);
    // Selecting counts as completed too; only a click without effect and a deselection do not.
    EXPECT_EQ(outcome.completes(), c.kind != ClickKind::Nothing && c.kind != ClickKind::Deselected);
    // A click on a real hole is recorded even when it does nothing else, as in the cases of kind
    // `Nothing`.
    expected.clickedHole = f[c.clicked];
    expected.turnState = c.nextState;
    expected.pieceHole = f[c.nextPieceHole];
    expected.turnStartHole = c.nextTurnStartHole == NotAHole ? none : f[c.nextTurnStartHole];
    // Equal holes mean that no piece moved. This also covers the case where both are `NoHole`, so
    // `movePiece` is not called without a real hole.
    if (outcome.from != outcome.to) movePiece(expected.board, outcome.from, outcome.to);
    EXPECT_EQ(game.clickedHole, expected.clickedHole);
    EXPECT_EQ(game.turnState, expected.turnState);
    EXPECT_EQ(game.pieceHole, expected.pieceHole);
    EXPECT_EQ(game.turnStartHole, expected.turnStartHole);
    EXPECT_EQ(game.board, expected.board);
    EXPECT_EQ(game.currentPlayer, 1);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ApplyClickTest, testing::ValuesIn(ClickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.what); });

// If the search in `fixture` found no place, its spots would stay 0 and the click cases would fail
// in confusing ways. This test names the missing spot.
TEST(ApplyClick, FixtureHasEveryHoleItNeeds) {
    const Fixture f = fixture();
    for (int s = Piece; s < NotAHole; ++s) EXPECT_TRUE(isHoleNumber(f[static_cast<Spot>(s)])) << s;
}

TEST(ApplyClick, ANumberThatIsNoHoleChangesNothingAtAll) {
    // Numbers on both sides of the valid range. Unlike a click on a real hole that does nothing,
    // these must leave even `clickedHole` as it was.
    for (std::int16_t hole : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{122}}) {
        Fixture f = fixture();
        f.game.turnState = PieceSelected;
        f.game.pieceHole = f.game.turnStartHole = f[Piece];
        const GameState before = f.game;
        EXPECT_EQ(applyClick(f.game, hole, Left), ClickOutcome{}) << hole;
        EXPECT_EQ(f.game.clickedHole, before.clickedHole);
        EXPECT_EQ(f.game.turnState, PieceSelected);
        EXPECT_EQ(f.game.board, before.board);
    }
}

// A whole chain made of clicks: select, jump on, come back over the same piece, end on the start.
TEST(ApplyClick, AChainThatComesBackToItsStartEndsThere) {
    Fixture f = fixture();
    GameState& game = f.game;
    game.turnState = AwaitSelection;
    EXPECT_EQ(applyClick(game, f[Piece], Left).kind, ClickKind::Selected);
    EXPECT_EQ(applyClick(game, f[Beyond], Right).kind, ClickKind::Jumped);
    // The jump back goes over the same opponent's piece, which shows that a jumped piece stays on
    // the board and that the start of a chain may be landed on.
    EXPECT_EQ(applyClick(game, f[Piece], Right), (ClickOutcome{ClickKind::Jumped, f[Beyond], f[Piece]}));
    // Ending the chain on its start still uses up the turn: it is over, not taken back to a
    // selection, although the board is as before.
    EXPECT_EQ(applyClick(game, f[Piece], Left), (ClickOutcome{ClickKind::ChainEnded, f[Piece], f[Piece]}));
    EXPECT_EQ(game.turnState, TurnOver);
    EXPECT_EQ(game.turnStartHole, f[Piece]);
    EXPECT_EQ(game.board, fixture().game.board);
}

}  // namespace
