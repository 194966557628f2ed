// A game played in a real window with real keys and clicks is saved byte for byte as the headless
// game saves it after the same actions.
#include <gtest/gtest.h>

#include <vector>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"
#include "tests/support/template_file.h"

namespace desktop_test {
namespace {

// One list of actions is played twice: first by the headless game, which leaves ten pictures and a
// PARTIE.IND, then in a real window on a private X server. After each group of actions the window
// is compared with the headless picture of the same number, and the first difference ends the test
// before more input is sent. At the end the exit status and the bytes of the saved file are
// compared. The script and the window calls must stay in step: an action added to one needs its
// twin in the other, and a new shot shifts the stage numbers.
TEST(SavedGameFromRealWindow, EqualsTheFileTheHeadlessGameWritesForTheSameActions) {
    const testsupport::TemplateFile& shipped = testsupport::shippedTemplate();
    ASSERT_TRUE(shipped.problems.empty());
    const testsupport::Step step = testsupport::firstPlayersStep(shipped.board);
    // Checked before the board is indexed with the step, because hole 0 here means that no step
    // was found.
    ASSERT_NE(step.from, 0) << "the template offers the first player no step";
    const Hole& from = shipped.board[step.from];
    const Hole& to = shipped.board[step.to];

    ScratchFolder scratch;
    const auto reference = scratch.folder("headless");
    // The names are typed with an accented letter and a correction: "Zoé" and "Bob".
    const std::string script = "wait 500\nshot s01.png\n"
                               "menu 1\nshot s02.png\n"
                               "type Zoéx\nkey bksp\nkey down\ntype Bob\nwait 500\nshot s03.png\n"
                               "click 315 347\nshot s04.png\n"
                               "click 315 347\nshot s05.png\n"
                               "hole " + std::to_string(step.from) + "\nshot s06.png\n"
                               "hole " + std::to_string(step.to) + "\nshot s07.png\n"
                               "menu 2\nshot s08.png\n"
                               "type partie.ind\nwait 500\nshot s09.png\n"
                               "click 265 347\nshot s10.png\n"
                               "menu 6\n";
    ASSERT_EQ(runHeadless(reference, script), 1);
    const std::string expectedFile = readFile(reference / "PARTIE.IND");
    ASSERT_FALSE(expectedFile.empty());
    // Checks the reference itself: 0x82 is "é" in the DOS code pages 437 and 850, and the "x"
    // typed after it must be gone. Without this, two runs that both lost the accent or the
    // correction would agree and pass.
    ASSERT_NE(expectedFile.find("Zo\x82\r\nBob\r\n"), std::string::npos);
    std::vector<Picture> stage;
    for (int i = 1; i <= 10; ++i) {
        // Padded to two digits to match the script's shot names: 1 gives s01.png, 10 gives
        // s10.png.
        const std::string name = (i < 10 ? "s0" : "s") + std::to_string(i) + ".png";
        stage.push_back(readShot((reference / name).string()));
        ASSERT_FALSE(stage.back().empty()) << name;
    }

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());

    // Returns the result instead of asserting, since a fatal gtest assertion cannot be used in a
    // function that returns a value; the ASSERT_TRUE around each call stops the test. Numbers
    // start at 1, so stage 3 is stage[2].
    auto expectStage = [&](int number, const char* what) {
        const testing::AssertionResult same = game.shows(stage[static_cast<std::size_t>(number - 1)]);
        EXPECT_TRUE(same) << what;
        return static_cast<bool>(same);
    };
    ASSERT_TRUE(expectStage(1, "main menu"));
    game.click(70, 11);
    ASSERT_TRUE(expectStage(2, "player setup"));
    game.type("Zoéx");
    game.key("BackSpace");
    game.key("Down");
    game.type("Bob");
    ASSERT_TRUE(expectStage(3, "names typed"));
    game.click(315, 347);
    ASSERT_TRUE(expectStage(4, "branch summary"));
    game.click(315, 347);
    ASSERT_TRUE(expectStage(5, "board"));
    game.clickHole(from);
    ASSERT_TRUE(expectStage(6, "piece selected"));
    game.clickHole(to);
    ASSERT_TRUE(expectStage(7, "piece moved"));
    game.click(70, 26);
    ASSERT_TRUE(expectStage(8, "file-name dialog"));
    game.type("partie.ind");
    ASSERT_TRUE(expectStage(9, "file name typed"));
    game.click(265, 347);
    ASSERT_TRUE(expectStage(10, "saved"));
    // The counterpart of "menu 6": menu 1 is clicked at y 11 and menu 2 at y 26, 15 pixels apart,
    // so entry 6 is at 11 + 5 * 15 = 86.
    game.click(70, 86);
    EXPECT_EQ(game.process().exitStatus(), 1);
    EXPECT_EQ(readFile(folder / "PARTIE.IND"), expectedFile);
}

}  // namespace
}  // namespace desktop_test
