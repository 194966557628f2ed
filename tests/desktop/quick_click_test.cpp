// Quick clicks on the board of the real game: a press and its release that reach the game together
// select a piece and move it, exactly as the headless game's held clicks do, and act only once.
#include <gtest/gtest.h>

#include <thread>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"
#include "tests/support/template_file.h"

namespace desktop_test {
namespace {

struct TapCase {
    const char* name;
    const char* pressAndRelease;  // xdotool's words for one quick click
};

class QuickClicksOnTheBoard : public testing::TestWithParam<TapCase> {};

TEST_P(QuickClicksOnTheBoard, SelectAPieceAndMoveItOnce) {
    ScratchFolder scratch;
    const auto reference = scratch.folder("headless");
    const Board& shipped = testsupport::templateBoard();
    const testsupport::Step step = testsupport::firstPlayersStep(shipped);
    ASSERT_NE(step.from, 0) << "the template offers the first player no step";
    const std::string script = "menu 1\ntype Ann\nkey down\ntype Bob\n"
                               "click 315 347\nclick 315 347\nshot board.png\n"
                               "hole " + std::to_string(step.from) + "\nshot selected.png\n"
                               "hole " + std::to_string(step.to) + "\nshot moved.png\n"
                               "menu 6\n";
    ASSERT_EQ(runHeadless(reference, script), 1);
    const Picture board = readShot((reference / "board.png").string());
    const Picture selected = readShot((reference / "selected.png").string());
    const Picture moved = readShot((reference / "moved.png").string());
    ASSERT_FALSE(board.empty() || selected.empty() || moved.empty());
    ASSERT_GT(compare(selected, board).count, 0) << "the selection ring shows";
    ASSERT_GT(compare(moved, selected).count, 0) << "the move shows";

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    game.startTwoPlayerGame("Ann", "Bob");
    ASSERT_TRUE(game.shows(board)) << "the board, waiting for the first player";

    const char* tap = GetParam().pressAndRelease;
    game.tapHole(shipped[step.from], tap);
    ASSERT_TRUE(game.shows(selected)) << "the piece is selected";
    // Had the click reached the turn controller a second time, it would have been taken as a click
    // on the selected piece's own hole, which deselects it, after the pacing pause.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(compare(game.picture(), selected).count, 0) << "still selected a second later";
    game.tapHole(shipped[step.to], tap);
    ASSERT_TRUE(game.shows(moved)) << "the piece has stepped";
    game.click(70, 86);
    EXPECT_EQ(game.process().exitStatus(), 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, QuickClicksOnTheBoard,
                         testing::Values(TapCase{"XdotoolClick", "click 1"},
                                         TapCase{"PressThenReleaseAtOnce", "mousedown 1 mouseup 1"}),
                         [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace desktop_test
