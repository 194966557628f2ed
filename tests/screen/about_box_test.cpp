// The about box: its texts, and the only click that closes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/about_box.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// The defaults describe a run in which aboutBox never came back: the statements after it are then
// not reached, returned stays false and levelAfter keeps 99.
struct AboutRun {
    int status = -1;
    bool returned = false;
    int levelAfter = 99;
    bool keyLeft = false;
    int firstKeyLeft = -1;
};

// At the main menu the cursor is shown when "?" is clicked.
AboutRun runAbout(const std::string& script) {
    AboutRun r;
    r.status = onScreen(script, [&] {
        platform::mouseShow();
        aboutBox();
        r.returned = true;
        r.levelAfter = headless::cursorLevel();
        r.keyLeft = platform::keyWaiting();
        // Read only when a key is waiting, so -1 keeps meaning that none was left.
        if (r.keyLeft) r.firstKeyLeft = platform::nextKey();
    });
    return r;
}

// buttons is a bit mask: 1 left, 2 right, 4 middle, and 3 for left and right together.
struct Click {
    const char* what;
    int x;
    int y;
    int buttons;
    bool closes;
};

class AboutClick : public testing::TestWithParam<Click> {};

TEST_P(AboutClick, OnlyALeftClickOnOkCloses) {
    const Click c = GetParam();
    const AboutRun r = runAbout("click " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                                std::to_string(c.buttons) + "\nwait 100\n");
    EXPECT_EQ(r.returned, c.closes);
    if (c.closes) {
        // Only a run that returned has filled levelAfter; the other branch has to ask
        // shownCursorLevel instead.
        EXPECT_EQ(r.levelAfter, -1) << "hidden again on return";
    } else {
        EXPECT_EQ(shownCursorLevel(), 0) << "shown while it waits";
    }
}

// The closing area is x 290 to 340 and y 340 to 355, edges included; 289, 341, 339 and 356 each
// lie one pixel outside. Mask 3 must not close the box although it contains the left button.
INSTANTIATE_TEST_SUITE_P(
    Positions, AboutClick,
    testing::Values(Click{"near_corner", 290, 340, 1, true}, Click{"far_corner", 340, 355, 1, true},
                    Click{"middle", 315, 347, 1, true}, Click{"left_of_it", 289, 345, 1, false},
                    Click{"right_of_it", 341, 345, 1, false}, Click{"above_it", 315, 339, 1, false},
                    Click{"below_it", 315, 356, 1, false}, Click{"right_button", 315, 347, 2, false},
                    Click{"both_buttons", 315, 347, 3, false}, Click{"middle_button", 315, 347, 4, false}),
    [](const testing::TestParamInfo<Click>& info) { return std::string(info.param.what); });

// The release comes 500 after the press, so a box that waited for it would read no button here.
TEST(AboutBox, ReturnsWhileTheButtonIsStillDown) {
    bool downAtReturn = false;
    onScreen("move 315 347\ndown\nwait 500\nup\n", [&] {
        aboutBox();
        downAtReturn = platform::mouseRead().buttons == 1;
    });
    EXPECT_TRUE(downAtReturn);
}

// The first run never gets past aboutBox and cannot look at the queue. The second adds a click to
// get out, and finds Enter (13), the first key sent, still at the front.
TEST(AboutBox, KeysNeitherCloseItNorAreTakenAway) {
    const AboutRun kept = runAbout("key enter\nkey esc\ntype x\nwait 50\n");
    EXPECT_FALSE(kept.returned);
    const AboutRun r = runAbout("key enter\nkey esc\ntype x\n" + std::string("click 315 347\n"));
    ASSERT_TRUE(r.returned);
    EXPECT_TRUE(r.keyLeft);
    EXPECT_EQ(r.firstKeyLeft, 13);
}

struct Line {
    int x;
    int y;
    std::string text;
};

// The last text is split after \x82 because the d that follows is a hex digit and would be read as
// part of the escape.
const Line FixedLines[] = {
    {190, 160, "?"},
    {190, 180, "Trizelle"},
    {190, 190, "Version souris "},
    {200, 200, "2,3,4 ou 6 joueurs"},
    {190, 280, "Les commandes : "},
    {190, 300, "clic gauche : S\x82lectionner"},
    {190, 310, "clic droit  : Interm\x82" "diaire "},
};

TEST(AboutBox, ShowsItsLinesInWhiteOverTheCyanBody) {
    runAbout("wait 5\n");
    std::vector<Pixels> shown;
    for (const Line& l : FixedLines) shown.push_back(textBox(l.x, l.y, l.text.size()));
    // ASSERT stops at the first wrong pixel instead of reporting up to 271 * 6 = 1626 of them.
    for (int x = 180; x <= 450; ++x)
        for (int y = 170; y <= 175; ++y) ASSERT_EQ(px(x, y), halftoneBlue(x, y)) << x << "," << y;
    EXPECT_EQ(px(315, 341), LightGrey) << "the OK button";
    EXPECT_EQ(px(290, 345), White);
    EXPECT_EQ(px(340, 345), Black);
    for (std::size_t i = 0; i < std::size(FixedLines); ++i) {
        const Line& l = FixedLines[i];
        EXPECT_EQ(shown[i], textPicture(l.x, l.y, l.text, White, Cyan)) << l.text;
    }
}

TEST(AboutBox, CreditAndContactLinesAreWrittenInsideTheBody) {
    runAbout("wait 5\n");
    // Each text row is 8 pixels high. Needing exactly cyan and white proves that something is
    // written and that no other colour got in.
    for (int y : {220, 230, 240, 260}) {
        const std::set<int> inLine = coloursIn({186, y, 444, y + 7});
        EXPECT_EQ(inLine, (std::set<int>{Cyan, White})) << "something is written on row " << y;
        for (int x = 186; x < 190; ++x) EXPECT_EQ(px(x, y + 3), Cyan);
        for (int x = 445; x <= 450; ++x)
            for (int row = y; row <= y + 7; ++row) EXPECT_EQ(px(x, row), halftoneBlue(x, row)) << "the border stays";
    }
    // The gaps between text rows: 240 ends at 247, 260 ends at 267 and the next line starts at
    // 280.
    EXPECT_EQ(coloursIn({186, 250, 444, 259}), std::set<int>{Cyan});
    EXPECT_EQ(coloursIn({186, 268, 444, 279}), std::set<int>{Cyan});
}

}  // namespace
