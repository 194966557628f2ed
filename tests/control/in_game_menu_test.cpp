// The in-game menu: saving only at the start of a turn, a new game, a load, the about box, quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "control/game.h"
#include "platform/headless/headless.h"
#include "opening.h"
#include "scenario.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::menuClick;
using scenario::Picture;

// Drives the game with scripts of clicks and keys built as strings, then judges a run by its exit
// status, the global game, a capture of the screen and the files left behind. A script names the
// players first and goes on with hole and menu clicks. A run starts afresh, so the tests that
// compare pictures play the same opening twice, once without the menu action, and capture the
// first screen before the second run replaces it. afterAliceStep gives the expected position once
// Alice has stepped and Bob is to play.
class InGameMenu : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");
    // Select and step together end Alice's turn, which leaves Bob at the start of his own, where
    // saving is allowed.
    std::string aliceSteps = holeClick(o.stepFrom) + holeClick(o.stepTo);
    // Button 2 opens the file-name dialog and the click at 265 347 accepts it; the tests that
    // cancel click at x 365 instead.
    std::string saveAs(const std::string& name) { return menuClick(2) + "type " + name + "\nclick 265 347\n"; }

    void SetUp() override { o.check(); }

    // What the game file of Alice and Bob's game holds after Alice's step.
    GameFile afterAliceStep() const {
        // Works on a copy, so that o.board stays the opening position for the comparisons that
        // still need it.
        GameFile b = o.board;
        b.movePiece(o.stepFrom, o.stepTo);
        b.currentPlayer = 2;
        b.names = {"Alice", "Bob"};
        // In a game for two, seats 3 to 6 have no player and the file lists them as finished.
        b.finished = {3, 4, 5, 6};
        return b;
    }
};

// Runs the script twice: once up to the save, to look at file and screen, and once more with Bob's
// turn added, to show that the dialog left no click behind or swallowed.
TEST_F(InGameMenu, SaveWritesTheGameByteForByteAndPlayGoesOn) {
    const std::string saved = start + aliceSteps + saveAs("step.ind");
    EXPECT_EQ(scenario::play(saved), 0);
    // The name was typed as step.ind but the file is created in capitals, which matters where file
    // names are case-sensitive.
    ASSERT_TRUE(std::filesystem::exists("STEP.IND"));
    EXPECT_EQ(scenario::readFile("STEP.IND"), afterAliceStep().text());
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.currentPlayer, 2);
    const Picture p = scenario::capture();
    EXPECT_TRUE(scenario::buttonReleased(p, 2));
    // The board under the dialog is back.
    for (int h = 1; h <= 121; ++h) {
        // An empty hole holds -1 but shows colour 0, so values not above 0 are mapped to 0: a
        // piece 4 is expected as 4, an empty hole as 0.
        const int shown = afterAliceStep().hole(h).occupant > 0 ? afterAliceStep().hole(h).occupant : 0;
        EXPECT_EQ(scenario::squareColour(p, o.board, h), shown) << h;
    }

    // Each later click is seen once: Bob's selection and step both happen.
    EXPECT_EQ(scenario::play(saved + holeClick(o.foreign) + holeClick(o.foreignStepTo)), 0);
    // The turn goes from 2 straight back to 1, as seats 3 to 6 are out of this game.
    EXPECT_EQ(game.currentPlayer, 1);
    // Player 2 made this move, yet the piece carries 4: the occupant of a hole is not the number
    // of the player whose turn it is.
    EXPECT_EQ(game.board[o.foreignStepTo].occupant, 4);
    EXPECT_EQ(game.board[o.foreign].occupant, -1);
    // This run saved again before Bob moved, so the file must still show the position after
    // Alice's step alone.
    EXPECT_EQ(scenario::readFile("STEP.IND"), afterAliceStep().text());
}

TEST_F(InGameMenu, SaveReplacesAnExistingFile) {
    // Written under the capital name that the game itself uses, so that the save meets a file
    // already there.
    std::ofstream("STEP.IND") << "old contents that are longer than nothing";
    EXPECT_EQ(scenario::play(start + aliceSteps + saveAs("STEP.IND")), 0);
    EXPECT_EQ(scenario::readFile("STEP.IND"), afterAliceStep().text());
}

// Keys pressed during play wait in the queue and reach the file-name dialog first: an arrow key
// there once gave the name a zero byte, and the game ended with error 2.
TEST_F(InGameMenu, AnArrowKeyPressedDuringPlayDoesNotSpoilTheSave) {
    // The arrow key comes after Alice's step and before the click on the save button, so it is
    // still queued when the dialog opens.
    const std::string saved = start + aliceSteps + "key down\n" + saveAs("game.ind");
    EXPECT_EQ(scenario::play(saved), 0);
    EXPECT_EQ(scenario::readFile("GAME.IND"), afterAliceStep().text());
    EXPECT_EQ(game.turnState, AwaitSelection);
}

// The same with a slash after the arrow key: the name is what was typed, a folder that is no folder.
TEST_F(InGameMenu, AnArrowKeyBeforeASlashGivesTheFoldersError) {
    // STEP.IND has to exist as a plain file: without it, opening STEP.IND/A would fail with ENOENT
    // instead of ENOTDIR.
    std::ofstream("STEP.IND") << "the game saved before";
    testing::internal::CaptureStdout();
    // The capture of standard output must already be running here, since the error message is
    // printed during this call. The arrow key adds nothing to the name, so the two typed parts
    // join into STEP.IND/A.
    const int status = scenario::play(start + aliceSteps + menuClick(2) + "type step.ind\nkey right\ntype /a\nclick 265 347\n");
    const std::string report = testing::internal::GetCapturedStdout();
    // The system's error number comes back as the exit status; it is the same 20 that the message
    // shows.
    EXPECT_EQ(status, ENOTDIR);
    EXPECT_EQ(report, "Erreur d'entree/sortie 20 : fichier STEP.IND/A\n");
    EXPECT_EQ(scenario::readFile("STEP.IND"), "the game saved before");
}

TEST_F(InGameMenu, SaveCancelledWritesNothingAndPutsTheBoardBack) {
    EXPECT_EQ(scenario::play(start + aliceSteps + "wait 400\n"), 0);
    const Picture before = scenario::capture();
    EXPECT_EQ(scenario::play(start + aliceSteps + menuClick(2) + "type NOPE.IND\nclick 365 347\nwait 400\n"), 0);
    EXPECT_FALSE(std::filesystem::exists("NOPE.IND"));
    // The corners 0,0 and 639,479 take in the whole 640 by 480 screen, so a trace of the dialog
    // anywhere would fail.
    EXPECT_TRUE(scenario::capture().sameIn(before, 0, 0, 639, 479));
    EXPECT_EQ(game.currentPlayer, 2);
}

struct NoSaveCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* what;
    // True stops the turn inside a chain of jumps, false just after a piece was selected.
    bool chain;
};

class SaveRefused : public InGameMenu, public ::testing::WithParamInterface<NoSaveCase> {};

TEST_P(SaveRefused, OutsideTheStartOfATurnOpensNothingAndPressesNothing) {
    // Button 2 on the landing hole makes the hop but keeps the chain open, so in both cases the
    // turn is still Alice's and unfinished.
    const std::string phase = GetParam().chain ? holeClick(o.jumpFrom) + holeClick(o.stepTo, 2)
                                               : holeClick(o.stepFrom);
    EXPECT_EQ(scenario::play(start + phase + "wait 400\n"), 0);
    const Picture before = scenario::capture();
    // Held over the button, it would have drawn the button pressed on each pass.
    EXPECT_EQ(scenario::play(start + phase + "move 70 26\ndown 1\nwait 400\n"), 0);
    const Picture p = scenario::capture();
    EXPECT_TRUE(scenario::buttonReleased(p, 2));
    EXPECT_TRUE(p.sameIn(before, 0, 0, 639, 479));
    // The phase must be the one the script reached before the press: the refused command neither
    // ends the chain nor drops the selection.
    EXPECT_EQ(game.turnState, GetParam().chain ? InJumpChain : PieceSelected);
}

INSTANTIATE_TEST_SUITE_P(Phases, SaveRefused,
                         ::testing::Values(NoSaveCase{"selected", false}, NoSaveCase{"chain", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InGameMenu, NewGameAsksForPlayersAndStartsFromTheTemplate) {
    // The script ends while the dialog for the players is still open, which is when button 1 must
    // look pressed.
    EXPECT_EQ(scenario::play(start + aliceSteps + menuClick(1) + "wait 200\n"), 0);
    EXPECT_TRUE(scenario::buttonPressed(scenario::capture(), 1));

    // The long name of the player on the name line is wiped before the new names come.
    const std::string longNames = scenario::newTwoPlayerGame("Alexandrine", "Bartholomew Longname");
    EXPECT_EQ(scenario::play(longNames + aliceSteps + scenario::newTwoPlayerGame("Chlo\xC3\xA9", "Di") +
                             "wait 400\n"),
              0);
    const Picture p = scenario::capture();
    // The é typed as two UTF-8 bytes, C3 A9, is held as the single byte 82 of the DOS code page.
    EXPECT_EQ(game.playerNames[1].str(), "Chlo\x82");
    EXPECT_EQ(game.playerNames[2].str(), "Di");
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    // Alice's step came before the new game, so a board that was not reset would differ at
    // stepFrom and stepTo.
    for (int h = 1; h <= 121; ++h) EXPECT_EQ(game.board[h].occupant, o.board.hole(h).occupant) << h;
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(p, k)) << k;
    EXPECT_TRUE(scenario::nameLineShows(p, "Chlo\x82"));
}

TEST_F(InGameMenu, LoadReplacesTheGameAndEachLaterClickIsSeenOnce) {
    GameFile saved = afterAliceStep();
    // Names other than Alice and Bob show that the names, too, come from the file and not from the
    // running game.
    saved.names = {"Anne", "Basile"};
    saved.writeTo("SAVED.IND");
    // The load is asked for with a piece selected, a phase in which saving is refused.
    const std::string loaded = start + holeClick(o.stepFrom) + scenario::loadGameNamed("SAVED.IND");
    EXPECT_EQ(scenario::play(loaded), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.playerNames[1].str(), "Anne");
    EXPECT_EQ(game.turnState, AwaitSelection);
    // -1 means that no starting hole is held; one kept from before the load would belong to the
    // old board.
    EXPECT_EQ(game.turnStartHole, -1);
    for (int h = 1; h <= 121; ++h) {
        EXPECT_EQ(game.board[h].occupant, saved.hole(h).occupant) << h;
        const int shown = saved.hole(h).occupant > 0 ? saved.hole(h).occupant : 0;
        EXPECT_EQ(scenario::squareColour(p, saved, h), shown) << h;
    }
    // The selection made before the load has left no ring.
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), 0);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(p, k)) << k;
    // The file says player 2 is to move, so the line must show the second name.
    EXPECT_TRUE(scenario::nameLineShows(p, "Basile"));

    EXPECT_EQ(scenario::play(loaded + holeClick(o.foreign) + holeClick(o.foreignStepTo)), 0);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.board[o.foreignStepTo].occupant, 4);
}

TEST_F(InGameMenu, LoadCancelledKeepsTheGameAndThePicture) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + "wait 600\n"), 0);
    const Picture before = scenario::capture();
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + menuClick(3) + "click 365 347\nwait 600\n"), 0);
    EXPECT_TRUE(scenario::capture().sameIn(before, 0, 0, 639, 479));
    EXPECT_EQ(game.turnState, PieceSelected);
    // One click on stepTo completes the move, which can work only if the selection outlived the
    // cancelled dialog.
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + menuClick(3) + "click 365 347\n" +
                             holeClick(o.stepTo)),
              0);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.board[o.stepTo].occupant, 1);
}

TEST_F(InGameMenu, AboutBoxPutsTheBoardBackWhenClosed) {
    EXPECT_EQ(scenario::play(start + aliceSteps + "wait 400\n"), 0);
    const Picture before = scenario::capture();
    EXPECT_EQ(scenario::play(start + aliceSteps + menuClick(5) + "wait 100\n"), 0);
    const Picture open = scenario::capture();
    EXPECT_TRUE(scenario::buttonPressed(open, 5));
    // A point inside the box, there to prove that it was really drawn; otherwise the comparison
    // after closing would show little.
    EXPECT_EQ(open.at(300, 250), 3);
    EXPECT_EQ(scenario::play(start + aliceSteps + menuClick(5) + "click 315 347\nwait 400\n"), 0);
    EXPECT_TRUE(scenario::capture().sameIn(before, 0, 0, 639, 479));
    EXPECT_EQ(headless::cursorLevel(), 0);
}

TEST_F(InGameMenu, QuitEndsWithStatusOne) {
    // Quitting gives status 1, while a script that simply runs out gives 0.
    EXPECT_EQ(scenario::play(start + aliceSteps + menuClick(6)), 1);
    EXPECT_FALSE(headless::surfaceOpen());
    // Any button runs a command on the panel.
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + menuClick(6, 2)), 1);
}

struct PanelGap {
    int y;
};

class PanelGaps : public InGameMenu, public ::testing::WithParamInterface<PanelGap> {};

// The panel takes these clicks though no button lies there; a hole below it would not be hit.
TEST_P(PanelGaps, ClicksBetweenButtonsDoNothing) {
    // The click falls between selecting and stepping: had it dropped the selection or run a
    // command, the step after it would not complete Alice's turn.
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + "click 70 " + std::to_string(GetParam().y) + "\n" +
                             holeClick(o.stepTo)),
              0);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.board[o.stepTo].occupant, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, PanelGaps,
                         ::testing::Values(PanelGap{0}, PanelGap{4}, PanelGap{18}, PanelGap{19}, PanelGap{33},
                                           PanelGap{49}, PanelGap{64}, PanelGap{79}),
                         [](const auto& info) { return "row" + std::to_string(info.param.y); });

struct BesidePanel {
    int x;
    int y;
};

class BesideThePanel : public InGameMenu, public ::testing::WithParamInterface<BesidePanel> {};

// Just left or right of the panel a click is a board click on no hole: no command runs.
TEST_P(BesideThePanel, ClicksRunNoCommand) {
    const std::string click = "click " + std::to_string(GetParam().x) + " " + std::to_string(GetParam().y) + "\n";
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + click + "wait 200\n"), 0);
    EXPECT_EQ(game.turnState, PieceSelected);
    // Rules out the quit command, which closes the surface.
    EXPECT_TRUE(headless::surfaceOpen());
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(scenario::capture(), k)) << k;
}

// Four points flank the panel at x 4 and 136; the last keeps the x of the gap clicks, 70, but at y
// 93 lies below their lowest row, 79.
INSTANTIATE_TEST_SUITE_P(Points, BesideThePanel,
                         ::testing::Values(BesidePanel{4, 11}, BesidePanel{136, 11}, BesidePanel{136, 86},
                                           BesidePanel{4, 86}, BesidePanel{70, 93}),
                         [](const auto& info) {
                             // Both coordinates go into the name because test names must be unique
                             // and x 136 and y 86 occur twice.
                             return "x" + std::to_string(info.param.x) + "_y" + std::to_string(info.param.y);
                         });

}  // namespace
