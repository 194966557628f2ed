// The move list in the real window: a replay widens the window by its panel and leaves the picture
// as the headless game draws it; a click on a turn of the panel shows what the keys show there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_window.h"
#include "headless_reference.h"
#include "process.h"
#include "scratch_folder.h"
#include "tests/support/template_file.h"

namespace desktop_test {
namespace {

// Three turns from the template: the first player's step, the second's pass, the step back.
std::string recordText() {
    const testsupport::TemplateFile& shipped = testsupport::shippedTemplate();
    const testsupport::Step step = testsupport::firstPlayersStep(shipped.board);
    std::string holes;
    for (int h = 1; h <= HoleCount; ++h) {
        const int occupant = shipped.board[h].occupant;
        holes += occupant < 1 ? '.' : static_cast<char>('0' + occupant);
    }
    const std::string from = std::to_string(step.from);
    const std::string to = std::to_string(step.to);
    return "trizelle-releve 1\ndate 2026-12-27T15:40:12Z\njoueur 1 Alice\njoueur 2 Bob\nregles\ncadence 100\ntrait " +
           std::to_string(shipped.currentPlayer) + "\nen-course 1 2\npremier 0\ntrous " + holes + "\ntour 1 1 " + from +
           " " + to + "\ntour 2 2 passe\ntour 3 1 " + to + " " + from + "\n";
}

TEST(MovePanelWindow, AClickOnATurnShowsWhatTheKeysShowAndThePictureStaysTheHeadlessOne) {
    ScratchFolder scratch;
    const auto headless = scratch.folder("headless");
    copyTemplate(headless);
    writeFile(headless / "revoir.txt", recordText());
    writeFile(headless / "actions.script", "key space\nkey end\nwait 100\nshot end.png\nkey home\nkey right\nwait 100\nshot one.png\n");
    Launch reference;
    reference.command = {TRIZELLE_HEADLESS, "--revoir", "revoir.txt"};
    reference.folder = headless.string();
    reference.input = (headless / "actions.script").string();
    reference.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    ASSERT_EQ(runToEnd(reference), 0);
    const Picture end = readShot((headless / "end.png").string());
    const Picture one = readShot((headless / "one.png").string());
    ASSERT_FALSE(end.empty() || one.empty());
    ASSERT_GT(compare(end, one).count, 0);

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    writeFile(folder / "revoir.txt", recordText());
    GameWindow game(display, gameLaunch(display, folder.string(), {"--revoir", "revoir.txt"}));
    ASSERT_TRUE(game.opened());
    // The picture keeps its 640x480, the panel's 200 columns stand right of it.
    ASSERT_TRUE(eventually([&] { return game.inside().width == 840 && game.inside().height == 480; }))
        << game.inside().width << "x" << game.inside().height;
    const Rect window = game.inside();
    const Rect picture{window.x, window.y, 640, 480};
    // The show plays to its end by itself and stays there.
    ASSERT_TRUE(eventually([&] { return compare(pictureInWindow(display, picture), end).count == 0; }));
    // The first line of the panel, a few pixels in.
    ASSERT_TRUE(display.xdotool("mousemove --sync " + std::to_string(window.x + 660) + " " +
                                std::to_string(window.y + 5) + " click 1"));
    Difference left;
    EXPECT_TRUE(eventually([&] {
        left = compare(pictureInWindow(display, picture), one);
        return left.count == 0;
    })) << left.count << " pixels differ: " << left.firstOnes;
}

}  // namespace
}  // namespace desktop_test
