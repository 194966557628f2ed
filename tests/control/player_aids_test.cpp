// The player aids in whole games: the hint marks stand where the move generator says the piece
// may go, the trace follows the last move, the daltonien palette paints and numbers the pieces;
// once the marks are gone the picture is the one the game draws without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/game.h"
#include "opening.h"
#include "rules/move_generation.h"
#include "scenario.h"
#include "screen/hole_square.h"
#include "screen/player_aids.h"

namespace {

using scenario::holeClick;
using scenario::menuClick;
using scenario::Picture;

// One pixel of each mark: the left hint bar, and the trace circle's rightmost point.
int hintPixel(const Picture& p, const Board& board, int hole) {
    // The point lies left of the 15-pixel square, on the row of the outline's centre, so a piece's
    // own colour can't be taken for a mark.
    return p.at(board[hole].x - 4, board[hole].y + 8);
}
int tracePixel(const Picture& p, const Board& board, int hole) {
    const platform::Point middle = holeMiddle(board[hole]);
    return p.at(middle.x + TraceMarkRadius, middle.y);
}

// Collects the holes whose probe pixel has the given colour. Passing the probe as a function lets
// one scan serve both kinds of mark. Holes are numbered from 1, and the result is ascending, so it
// can be compared with sorted() directly.
std::vector<int> holesWith(const Picture& p, const Board& board, int (*pixel)(const Picture&, const Board&, int),
                           int colour) {
    std::vector<int> holes;
    for (int hole = 1; hole <= HoleCount; ++hole)
        if (pixel(p, board, hole) == colour) holes.push_back(hole);
    return holes;
}

// Widens the hole numbers to int and orders them, so that the order in which the move generator
// lists its holes doesn't matter.
std::vector<int> sorted(const std::vector<std::int16_t>& holes) {
    std::vector<int> out(holes.begin(), holes.end());
    std::sort(out.begin(), out.end());
    return out;
}

class PlayerAids : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");

    // A failed assertion in SetUp keeps the test body from running, so a changed template is
    // reported before any picture is compared.
    void SetUp() override { o.check(); }

    // The picture the game draws for the script without any aid.
    static Picture plain(const std::string& script) {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. The
        // capture has to follow its own run, before another script is played.
        EXPECT_EQ(scenario::play(script), 0);
        return scenario::capture();
    }
    // Same as plain(), with command line options. Tests that read the global game, hintedHoles()
    // or tracedHoles() afterwards see the state of the latest run, so the order of the calls
    // matters.
    static Picture with(const std::string& script, const std::vector<std::string>& options) {
        EXPECT_EQ(scenario::play(script, options), 0);
        return scenario::capture();
    }
};

TEST_F(PlayerAids, HintsMarkEveryStepAndJumpOfTheSelectedPiece) {
    const Picture p = with(start + holeClick(o.jumpFrom), {"--hints"});
    ASSERT_EQ(game.turnState, PieceSelected);
    // The expected holes come from the board as the run left it. The state asserted just before is
    // the one handed to the move generator.
    const std::vector<int> expected = sorted(reachableHoles(game.board, o.jumpFrom, PieceSelected));
    ASSERT_FALSE(expected.empty());
    // Comparing with the generator alone would not notice a jump missing from both sides, so one
    // known jump is asked for by name.
    EXPECT_NE(std::find(expected.begin(), expected.end(), o.stepTo), expected.end()) << "the jump over stepFrom";
    EXPECT_EQ(holesWith(p, game.board, hintPixel, HintMarkColour), expected);
    EXPECT_EQ(sorted(hintedHoles()), expected);
    // The marks stand beside the squares: the pieces keep their colour whole.
    EXPECT_EQ(scenario::squareColour(p, o.board, o.jumpFrom), 1);
}

TEST_F(PlayerAids, AChainShowsItsNextJumpsAndThePieceThatEndsIt) {
    const Picture p = with(start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2), {"--hints"});
    ASSERT_EQ(game.turnState, InJumpChain);
    std::vector<std::int16_t> next = reachableHoles(game.board, o.stepTo, InJumpChain);
    // The piece now stands on stepTo. Its own hole is marked as well, since clicking it ends the
    // chain, but it is no destination and has to be added by hand.
    next.push_back(o.stepTo);
    EXPECT_EQ(holesWith(p, game.board, hintPixel, HintMarkColour), sorted(next));
}

// One way for the marks to disappear, written as the script that follows the selection.
struct GoneCase {
    const char* what;
    std::string after;  // what follows the selection of jumpFrom
};

class HintsGone : public PlayerAids, public ::testing::WithParamInterface<GoneCase> {};

// Plays the same script without and with hints and compares the whole 640 by 480 picture, so a
// single pixel left behind fails.
TEST_P(HintsGone, LeaveThePictureTheGameDrawsWithoutThem) {
    const std::string script = start + holeClick(o.jumpFrom) + GetParam().after;
    const Picture without = plain(script);
    // The run with hints comes second, because hintedHoles() below must report on it and not on
    // the plain run.
    const Picture marked = with(script, {"--hints"});
    EXPECT_TRUE(hintedHoles().empty());
    EXPECT_TRUE(marked.sameIn(without, 0, 0, 639, 479));
}

// Builds an Opening of its own, since the parameters are made before a fixture object exists. The
// thick marks test walks through the same cases.
std::vector<GoneCase> goneCases() {
    const opening::Opening o;
    return {
        {"deselected", holeClick(o.secondOwn)},
        {"jumped", holeClick(o.stepTo)},
        {"chain_ended", holeClick(o.stepTo, 2) + holeClick(o.stepTo)},
        {"chain_taken_back", holeClick(o.stepTo, 2) + menuClick(4)},
        {"about_box_closed", menuClick(5) + "click 315 347\n" + holeClick(o.secondOwn)},
    };
}

INSTANTIATE_TEST_SUITE_P(Clicks, HintsGone, ::testing::ValuesIn(goneCases()),
                         [](const auto& info) { return std::string(info.param.what); });

// Every pixel where two pictures differ lies within `reach` of the outline's centre of one of `holes`.
bool differsOnlyAround(const Picture& a, const Picture& b, const Board& board, const std::vector<int>& holes,
                       int reach) {
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            const bool near = std::any_of(holes.begin(), holes.end(), [&](int hole) {
                const int dx = x - holeMiddle(board[hole]).x;
                const int dy = y - (board[hole].y + 8);
                // Squared distances avoid a root. With a reach of 21 the limit is 441: an offset
                // of 20 and 6 gives 436 and is near, 20 and 7 gives 449 and is not.
                return dx * dx + dy * dy <= reach * reach;
            });
            if (!near) return false;
        }
    return true;
}

// Thick marks: the ring and the hint bars wider, in their own colours, nowhere but about the
// selected piece and its holes, the pieces whole; gone as completely as the thin ones.
TEST_F(PlayerAids, ThickMarksWidenTheRingAndTheHintsAroundTheirHolesAlone) {
    const std::string selected = start + holeClick(o.jumpFrom);
    const Picture thin = with(selected, {"--hints"});
    const Picture thick = with(selected, {"--hints", "--epais"});
    std::vector<int> marked = sorted(reachableHoles(game.board, o.jumpFrom, PieceSelected));
    // The selected piece joins the list because its ring is widened too.
    marked.push_back(o.jumpFrom);
    // Without this check an option that did nothing would pass the next one, as equal pictures
    // differ nowhere.
    EXPECT_FALSE(thick.sameIn(thin, 0, 0, 639, 479));
    EXPECT_TRUE(differsOnlyAround(thin, thick, game.board, marked, 21));
    const Hole& piece = game.board[o.jumpFrom];
    // The ring two pixels wider outward, the cursor's circle inside it untouched.
    EXPECT_EQ(thick.at(piece.x + 7 + 20, piece.y + 8), 4);
    EXPECT_EQ(thick.at(piece.x + 7 + 19, piece.y + 8), 4);
    EXPECT_EQ(thin.at(piece.x + 7 + 20, piece.y + 8), 0);
    EXPECT_EQ(thick.at(piece.x + 7 + KeyCursorRadius, piece.y + 8), 0);
    for (const int hole : marked) {
        if (hole == o.jumpFrom) continue;
        const Hole& h = game.board[hole];
        // Offsets count from the outline's centre at x + 7, y + 8. Going left, the square ends at
        // 7, column 8 stays black, the thick bar is probed at 9 and 12, and the outline stands at
        // 13. Column 9 is black with thin marks, so it tells the two widths apart.
        EXPECT_EQ(thick.at(h.x + 7 - 12, h.y + 8), HintMarkColour) << hole;
        EXPECT_EQ(thick.at(h.x + 7 - 9, h.y + 8), HintMarkColour) << hole;
        EXPECT_EQ(thick.at(h.x + 7, h.y + 8 + 11), HintMarkColour) << hole;
        EXPECT_EQ(thin.at(h.x + 7 - 9, h.y + 8), 0) << hole;
        EXPECT_EQ(thick.at(h.x + 7 - 8, h.y + 8), 0) << "a black column between the bar and the square";
        EXPECT_EQ(thick.at(h.x + 7 - 13, h.y + 8), 15) << "the outline stays whole";
    }
    EXPECT_EQ(scenario::squareColour(thick, o.board, o.jumpFrom), 1);
    // These runs come last because each one replaces the game that the checks above read.
    for (const GoneCase& gone : goneCases()) {
        SCOPED_TRACE(gone.what);
        const Picture without = plain(selected + gone.after);
        EXPECT_TRUE(with(selected + gone.after, {"--hints", "--epais"}).sameIn(without, 0, 0, 639, 479));
    }
}

// The dialog is opened and closed without another click on the board, so the piece is still
// selected and its full set of marks must be back.
TEST_F(PlayerAids, HintsComeBackWhenADialogIsPutAway) {
    const std::string script = start + holeClick(o.jumpFrom) + menuClick(5) + "click 315 347\n";
    const Picture p = with(script, {"--hints"});
    ASSERT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(holesWith(p, game.board, hintPixel, HintMarkColour),
              sorted(reachableHoles(game.board, o.jumpFrom, PieceSelected)));
}

// Once the step is made the turn has passed to player 2, and the trace shows both the hole left
// and the hole reached.
TEST_F(PlayerAids, TraceMarksTheHolesOfTheLastMove) {
    const Picture p = with(start + holeClick(o.stepFrom) + holeClick(o.stepTo), {"--trace"});
    ASSERT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(holesWith(p, game.board, tracePixel, TraceMarkColour), sorted({std::int16_t(o.stepFrom), std::int16_t(o.stepTo)}));
}

TEST_F(PlayerAids, TraceOfAChainHasEveryHop) {
    const std::string script = start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + holeClick(o.stepTo);
    const Picture p = with(script, {"--trace"});
    ASSERT_EQ(game.currentPlayer, 2);
    // tracedHoles() is compared unsorted, so it must keep the order of the move. The second click
    // on stepTo only ends the chain and must not add another entry.
    EXPECT_EQ(tracedHoles(), (std::vector<std::int16_t>{static_cast<std::int16_t>(o.jumpFrom),
                                                        static_cast<std::int16_t>(o.stepTo)}));
    EXPECT_EQ(holesWith(p, game.board, tracePixel, TraceMarkColour), sorted({std::int16_t(o.jumpFrom), std::int16_t(o.stepTo)}));
}

TEST_F(PlayerAids, TraceGoesWhenTheNextPlayerSelectsOrTheMoveIsTakenBack) {
    const std::string moved = start + holeClick(o.stepFrom) + holeClick(o.stepTo);
    // Two ways to lose the trace: the second player selects a piece, or menu item 4 takes the move
    // back. The traced run is played last, so tracedHoles() speaks of it.
    for (const std::string& after : {holeClick(o.foreign), menuClick(4)}) {
        const Picture without = plain(moved + after);
        const Picture traced = with(moved + after, {"--trace"});
        EXPECT_TRUE(tracedHoles().empty()) << after;
        EXPECT_TRUE(traced.sameIn(without, 0, 0, 639, 479)) << after;
    }
}

TEST_F(PlayerAids, TraceStaysWhileTheNextPlayerClicksElsewhere) {
    // The last click falls on the hole the piece has just left. It selects nothing for the second
    // player, so the trace stays and no hints appear.
    const std::string script = start + holeClick(o.stepFrom) + holeClick(o.stepTo) + holeClick(o.stepFrom);
    const Picture p = with(script, {"--trace", "--hints"});
    EXPECT_EQ(holesWith(p, game.board, tracePixel, TraceMarkColour), sorted({std::int16_t(o.stepFrom), std::int16_t(o.stepTo)}));
    EXPECT_TRUE(holesWith(p, game.board, hintPixel, HintMarkColour).empty());
}

TEST_F(PlayerAids, DaltonienPalettePaintsAndNumbersEveryPiece) {
    const Picture without = plain(start);
    const Picture p = with(start, {"--palette=daltonien"});
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const Hole& h = game.board[hole];
        const int x = h.x, y = h.y;
        // An empty hole must be black over its whole square, from x to x + 14 and y to y + 14.
        if (h.occupant < 1) {
            EXPECT_TRUE(p.allIn(0, x, y, x + 14, y + 14)) << "hole " << hole;
            continue;
        }
        const int colour = pieceColour(BranchPalette::Daltonien, h.occupant);
        const int digit = *branchDigitColour(BranchPalette::Daltonien, h.occupant);
        // The digit is drawn alone in colour 15 and serves as a mask: where it has 15 the piece
        // must show the digit's colour, elsewhere the branch's. Adding the occupant to '0' works
        // because branch numbers have one digit.
        const Picture glyph = scenario::textAlone(x + 4, y + 4, std::string(1, char('0' + h.occupant)), 15);
        for (int py = y; py <= y + 14; ++py)
            for (int px = x; px <= x + 14; ++px)
                ASSERT_EQ(p.at(px, py), glyph.at(px, py) == 15 ? digit : colour) << "hole " << hole;
    }
    // Beside the squares nothing changes: outlines, menu, names.
    Picture squaresOut = p;
    // Copies the squares of the plain picture over those of the palette picture. If the two are
    // then equal everywhere, the palette changed nothing outside the squares.
    for (int hole = 1; hole <= HoleCount; ++hole)
        for (int py = game.board[hole].y; py <= game.board[hole].y + 14; ++py)
            for (int px = game.board[hole].x; px <= game.board[hole].x + 14; ++px)
                squaresOut.pixels[static_cast<std::size_t>(py * 640 + px)] = static_cast<std::uint8_t>(without.at(px, py));
    EXPECT_TRUE(squaresOut.sameIn(without, 0, 0, 639, 479));
}

TEST_F(PlayerAids, EveryAidTogetherThroughAMoveAndATakeBack) {
    // Jumps, ends the chain and takes the move back with all aids on. The piece has to be home
    // again, and both kinds of mark gone from the lists and from the picture.
    const std::string script = start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + holeClick(o.stepTo) +
                               menuClick(4);
    const Picture p = with(script, {"--hints", "--trace", "--palette", "daltonien"});
    EXPECT_TRUE(hintedHoles().empty());
    EXPECT_TRUE(tracedHoles().empty());
    EXPECT_TRUE(holesWith(p, game.board, tracePixel, TraceMarkColour).empty());
    EXPECT_TRUE(holesWith(p, game.board, hintPixel, HintMarkColour).empty());
    EXPECT_EQ(game.board[o.jumpFrom].occupant, 1);
}

}  // namespace
