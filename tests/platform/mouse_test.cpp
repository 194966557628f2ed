// The scripted mouse: moves, presses, clicks on screen points, holes and menu buttons, the reset
// and the cursor's visibility level.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "machine_recorder.h"
#include "platform/headless/headless.h"
#include "platform/hole_locator.h"
#include "platform/machine.h"

namespace {

using machinetest::recordMouse;

// Plays short mouse scripts against the virtual clock and checks what a program reads at a given
// millisecond. Tests that need only readings use recordMouse, whose log is asked by time; the
// others give headless::runScript a body that calls the platform itself. A reading moves the clock
// on, so a body that loops on mouseRead walks through the script until it runs out. The hole
// locator is set outside the runs, so the tests that use it share a fixture that clears it.
TEST(MouseTest, StartsInTheMiddleWithNoButtonAndFollowsMoves) {
    // The waits add up: the second move and the press both fall at 5 + 5 = 10 ms, so the reading
    // at 9 still shows the first move and no button.
    const auto log = recordMouse("wait 5\nmove 100 200\nwait 5\nmove 639 479\ndown 4\nwait 5\n");
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(log.at(1).x, 320);
    EXPECT_EQ(log.at(1).y, 240);
    EXPECT_EQ(log.at(4).x, 320);
    // A reading that answers at 5 has taken in the events up to 5.
    EXPECT_EQ(log.at(5).x, 100);
    EXPECT_EQ(log.at(5).y, 200);
    EXPECT_EQ(log.at(9).y, 200);
    EXPECT_EQ(log.at(10).x, 639);
    EXPECT_EQ(log.at(10).y, 479);
    EXPECT_EQ(log.at(10).buttons, 4);
    EXPECT_EQ(log.at(9).buttons, 0);
}

// A bare down presses mask 1. A later down sets the mask outright: down 2 gives 2, where adding
// the buttons up would give 3.
TEST(MouseTest, DownReplacesTheMaskAndUpReleasesAll) {
    const auto log = recordMouse("down\nwait 10\ndown 2\nwait 10\ndown 3\nwait 10\nup\nwait 10\n");
    EXPECT_EQ(log.at(1).buttons, 1);
    EXPECT_EQ(log.at(10).buttons, 2);
    EXPECT_EQ(log.at(20).buttons, 3);
    EXPECT_EQ(log.at(30).buttons, 0);
}

struct ClickCase {
    const char* script;
    int x;
    int y;
    int buttons;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.script; }

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, PressesFor30MsThenLeaves1000MsOfNothing) {
    const ClickCase c = GetParam();
    // The press falls at 100 ms and the release at 130. The move has to wait for 100 + 30 + 1000 =
    // 1130, so the reading at 1129 still has the clicked point.
    const auto log = recordMouse(std::string("wait 100\n") + c.script + "\nmove 1 2\n");
    EXPECT_EQ(log.at(100).x, c.x);
    EXPECT_EQ(log.at(100).y, c.y);
    EXPECT_EQ(log.at(100).buttons, c.buttons);
    EXPECT_EQ(log.at(129).buttons, c.buttons);
    EXPECT_EQ(log.at(130).buttons, 0);
    EXPECT_EQ(log.at(1129).x, c.x);
    EXPECT_EQ(log.at(1130).x, 1);
    EXPECT_EQ(log.at(1130).y, 2);
}

// Menu buttons are clicked at x 70, 15 pixels apart from y 11 on: menu 3 is at 11 + 2 * 15 = 41.
// The optional last number is the button mask, 1 when left out.
INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest,
                         ::testing::Values(ClickCase{"click 15 25", 15, 25, 1}, ClickCase{"click 0 479 2", 0, 479, 2},
                                           ClickCase{"click 639 0 3", 639, 0, 3}, ClickCase{"menu 1", 70, 11, 1},
                                           ClickCase{"menu 2", 70, 26, 1}, ClickCase{"menu 3 2", 70, 41, 2},
                                           ClickCase{"menu 4", 70, 56, 1}, ClickCase{"menu 5", 70, 71, 1},
                                           ClickCase{"menu 6", 70, 86, 1}));

class HoleTest : public ::testing::Test {
protected:
    // The locator outlives a run and may refer to a test's local variables, as the one using shift
    // does, so it must not stay set for the next test.
    void TearDown() override { platform::setHoleLocator({}); }
};

TEST_F(HoleTest, ClicksTheMiddleOfTheHoleWhereTheGameHasItWhenTheCommandComes) {
    int shift = 0;
    platform::setHoleLocator([&](int hole) -> std::optional<platform::Point> {
        // The click lands 7 pixels right of and below this point: hole 5 gives (105, 60) and is
        // pressed at (112, 67).
        return platform::Point{100 + hole + shift, 50 + 2 * hole};
    });
    std::vector<platform::MouseReading> seen;
    const int status = headless::runScript("wait 50\nhole 5\nhole 121 2\n", [&] {
        for (;;) {
            // The board moves after the first hole has been clicked.
            if (headless::clockMs() == 500) {
                // At 500 ms the first click still has its idle time to run, so the second hole is
                // not yet due. Asking for both places up front would miss this shift.
                shift = 3;
            }
            seen.push_back(platform::mouseRead());
        }
    });
    EXPECT_EQ(status, 0);
    ASSERT_GT(seen.size(), 1100U);
    // The first reading answers at 1 ms, so seen[49] is the one at 50. The second press comes at
    // 50 + 1030 = 1080, index 1079.
    EXPECT_EQ(seen[49].x, 112);
    EXPECT_EQ(seen[49].y, 67);
    EXPECT_EQ(seen[49].buttons, 1);
    EXPECT_EQ(seen[79].buttons, 0);
    EXPECT_EQ(seen[1079].x, 100 + 121 + 3 + 7);
    EXPECT_EQ(seen[1079].y, 50 + 242 + 7);
    EXPECT_EQ(seen[1079].buttons, 2);
    EXPECT_EQ(seen[1109].buttons, 0);
}

TEST_F(HoleTest, AHoleTheGameCannotPlaceIsNotClicked) {
    platform::setHoleLocator([](int) -> std::optional<platform::Point> { return std::nullopt; });
    const auto log = recordMouse("move 10 10\ndown 2\nwait 20\nhole 7\n");
    EXPECT_EQ(log.at(21).x, 10);
    EXPECT_EQ(log.at(21).buttons, 2);
    EXPECT_EQ(log.at(60).buttons, 2) << "the click's release must not end the earlier press";
    platform::setHoleLocator({});
    const auto none = recordMouse("hole 7\n");
    EXPECT_EQ(none.at(1).x, 320);
    EXPECT_EQ(none.at(1).buttons, 0);
}

TEST(MouseTest, ResetPutsTheMouseInTheMiddleUntilTheNextMove) {
    std::vector<platform::MouseReading> seen;
    headless::runScript("move 10 20\ndown\nwait 10\nmove 30 40\nwait 10\n", [&] {
        seen.push_back(platform::mouseRead());
        platform::mouseReset();
        seen.push_back(platform::mouseRead());
        platform::pauseMs(10);
        seen.push_back(platform::mouseRead());
        platform::endProgram(1);
    });
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].x, 10);
    EXPECT_EQ(seen[1].x, 320);
    EXPECT_EQ(seen[1].y, 240);
    // The reset moves the position only; the button pressed by the script still counts as down.
    EXPECT_EQ(seen[1].buttons, 1);
    EXPECT_EQ(seen[2].x, 30);
    EXPECT_EQ(seen[2].y, 40);
}

enum class Op { Reset, Show, Hide };

struct VisibilityCase {
    const char* name;
    std::vector<Op> ops;
    int level;
};

void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class VisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(VisibilityTest, HidesAndShowsNest) {
    const VisibilityCase& c = GetParam();
    headless::runScript("", [&] {
        for (const Op op : c.ops) {
            switch (op) {
                case Op::Reset: platform::mouseReset(); break;
                case Op::Show: platform::mouseShow(); break;
                case Op::Hide: platform::mouseHide(); break;
            }
        }
    });
    EXPECT_EQ(headless::cursorLevel(), c.level);
}

// The level starts at -1; a show adds one up to 0, a hide takes one off, a reset sets -1. The long
// row goes 0, -1, -2, -1, 0, 0, -1; counting the extra show would end it at 0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, VisibilityTest,
    ::testing::Values(VisibilityCase{"fresh machine", {}, -1},
                      VisibilityCase{"one show", {Op::Show}, 0},
                      VisibilityCase{"show never above zero", {Op::Show, Op::Show, Op::Show}, 0},
                      VisibilityCase{"two hides one show", {Op::Show, Op::Hide, Op::Hide, Op::Show}, -1},
                      VisibilityCase{"two hides two shows", {Op::Show, Op::Hide, Op::Hide, Op::Show, Op::Show}, 0},
                      VisibilityCase{"third show changes nothing",
                                     {Op::Show, Op::Hide, Op::Hide, Op::Show, Op::Show, Op::Show, Op::Hide}, -1},
                      VisibilityCase{"reset hides", {Op::Show, Op::Reset}, -1},
                      VisibilityCase{"reset forgets hides", {Op::Hide, Op::Hide, Op::Hide, Op::Reset, Op::Show}, 0},
                      VisibilityCase{"deep hides", {Op::Hide, Op::Hide, Op::Hide}, -4}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) {
        std::string name = info.param.name;
        // gtest allows only letters, digits and underscores in a test name and wants each one
        // unique, so name new rows with distinct plain words and spaces.
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
