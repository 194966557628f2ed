// The menu panel: faces, frames and labels where the players click, and the pressed look.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// Checks the drawn menu panel against a table of six buttons, pixel by pixel. Each parameterised
// test takes one table row, draws the panel on a fresh scripted screen and compares the frame,
// face, label or click area with the row's numbers. The plain tests cover the space between the
// buttons, the pen and fill that the drawing routines leave behind, and button numbers outside the
// panel. Pictures are read back after the run that drew them has ended.
struct ButtonPlace {
    MenuButton button;
    int k;
    const char* label;
    int top;
    int bottom;
};

// Rows are inclusive and follow from k: top is 15 * k - 10 and bottom is 15 * k + 2, so button 3
// covers rows 35 to 47 and two black rows separate it from button 4.
constexpr ButtonPlace Buttons[] = {
    {MenuButton::NouvellePartie, 1, "Nouvelle partie", 5, 17}, {MenuButton::Sauvegarder, 2, "Sauvegarder", 20, 32},
    {MenuButton::Charger, 3, "Charger", 35, 47},               {MenuButton::Annuler, 4, "Annuler", 50, 62},
    {MenuButton::About, 5, "?", 65, 77},                       {MenuButton::Quitter, 6, "Quitter", 80, 92},
};

class MenuButtonTest : public testing::TestWithParam<ButtonPlace> {};

TEST_P(MenuButtonTest, FaceFrameAndLabelStandWhereTheClicksAreTested) {
    const ButtonPlace b = GetParam();
    onScreen([] { drawMenu(); });
    // The label starts three rows below the top edge: for k = 1 the text row is 15 * 1 - 7 = 8 and
    // the top is 5.
    const Pixels label = grab(textArea(10, 15 * b.k - 7, std::string_view(b.label).size()));
    for (int y = b.top; y <= b.bottom; ++y) {
        EXPECT_EQ(px(5, y), White) << y;
        EXPECT_EQ(px(6, y), White) << y;
        EXPECT_EQ(px(4, y), Black) << y;
        EXPECT_EQ(px(136, y), Black) << "no right edge, row " << y;
    }
    for (int x = 5; x <= 135; ++x) EXPECT_EQ(px(x, b.top), White) << x;
    // Face corners and the rows around the button.
    EXPECT_EQ(px(7, b.top + 1), LightGrey);
    EXPECT_EQ(px(135, b.bottom), LightGrey);
    EXPECT_EQ(px(70, b.top - 1), Black);
    EXPECT_EQ(px(70, b.bottom + 1), Black);
    EXPECT_EQ(label, textPicture(10, 15 * b.k - 7, b.label, Black, LightGrey));
}

TEST_P(MenuButtonTest, PressDarkensTheFrameOnlyAndReleaseGivesTheDrawnPanelBack) {
    const ButtonPlace b = GetParam();
    onScreen([] { drawMenu(); });
    const Pixels drawn = grab({0, 0, 155, 105});
    onScreen([&] {
        drawMenu();
        pressButton(b.button);
    });
    for (int y = b.top; y <= b.bottom; ++y) {
        EXPECT_EQ(px(5, y), Black);
        EXPECT_EQ(px(6, y), Black);
    }
    for (int x = 5; x <= 135; ++x) EXPECT_EQ(px(x, b.top), Black);
    EXPECT_EQ(px(7, b.top + 1), LightGrey);
    const Pixels pressed = grab({0, 0, 155, 105});
    int changed = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != pressed[i];
    // Columns 5 and 6 change over 13 rows, which gives 26 pixels; the top line adds only columns 7
    // to 135, 129 pixels, because its first two are already counted. The total is 155.
    EXPECT_EQ(changed, 2 * (b.bottom - b.top + 1) + (135 - 7 + 1)) << "only the three frame lines change";

    onScreen([&] {
        drawMenu();
        pressButton(b.button);
        releaseButton(b.button);
    });
    EXPECT_EQ(grab({0, 0, 155, 105}), drawn);
}

// The click area is the frame's rows, from the left edge to the face's right end.
TEST_P(MenuButtonTest, ClicksFallOnTheButtonOnlyWithinItsRowsAndColumns) {
    const ButtonPlace b = GetParam();
    for (int x : {5, 70, 135}) {
        EXPECT_EQ(menuButtonAt(x, b.top), b.button) << x;
        EXPECT_EQ(menuButtonAt(x, b.bottom), b.button) << x;
    }
    EXPECT_EQ(menuButtonAt(4, b.top), std::nullopt);
    EXPECT_EQ(menuButtonAt(136, b.bottom), std::nullopt);
    EXPECT_NE(menuButtonAt(70, b.top - 1), b.button);
    EXPECT_NE(menuButtonAt(70, b.bottom + 1), b.button);
}

INSTANTIATE_TEST_SUITE_P(EachButton, MenuButtonTest, testing::ValuesIn(Buttons));

TEST(MenuPanel, NoButtonAboveTheFirstOrBetweenTwoOrBelowTheLast) {
    // These are the rows just outside the six row ranges, such as 18 and 19 between bottom 17 and
    // top 20.
    for (int y : {0, 4, 18, 19, 33, 34, 48, 49, 63, 64, 78, 79, 93}) EXPECT_EQ(menuButtonAt(70, y), std::nullopt) << y;
}

TEST(MenuPanel, InGameAreaIsThePanelDownToTheLastButton) {
    // The area starts at row 0, five rows above the first button, and ends at 92, the last
    // button's bottom row.
    EXPECT_TRUE(contains(InGameMenuArea, 5, 0));
    EXPECT_TRUE(contains(InGameMenuArea, 135, 92));
    EXPECT_FALSE(contains(InGameMenuArea, 135, 93));
    EXPECT_FALSE(contains(InGameMenuArea, 136, 0));
    EXPECT_FALSE(contains(InGameMenuArea, 4, 50));
}

TEST(MenuPanel, LeavesGreySolidFillAndBlackPen) {
    onScreen([] {
        drawMenu();
        platform::fillBar(300, 300, 309, 309);
        platform::drawLine(300, 320, 309, 320);
    });
    EXPECT_EQ(coloursIn({300, 300, 309, 309}), std::set<int>{LightGrey});
    EXPECT_EQ(coloursIn({300, 320, 309, 320}), std::set<int>{Black});
}

TEST(MenuPanel, PressAndReleaseLeaveTheirPenColour) {
    onScreen([] {
        // Yellow is neither of the expected colours, so the two lines prove that each call set the
        // pen itself.
        platform::setDrawColour(Yellow);
        pressButton(MenuButton::Charger);
        platform::drawLine(300, 320, 309, 320);
        releaseButton(MenuButton::Charger);
        platform::drawLine(300, 330, 309, 330);
    });
    EXPECT_EQ(coloursIn({300, 320, 309, 320}), std::set<int>{Black});
    EXPECT_EQ(coloursIn({300, 330, 309, 330}), std::set<int>{White});
}

TEST(MenuPanel, ButtonNumbersOutsideThePanelDrawNothing) {
    for (int k : {0, 7, -1}) {
        onScreen([&] {
            pressButton(static_cast<MenuButton>(k));
            releaseButton(static_cast<MenuButton>(k));
        });
        // By the table's spacing, button 7 would stand on rows 95 to 107, which the area down to
        // row 120 still takes in.
        EXPECT_EQ(coloursIn({0, 0, 155, 120}), std::set<int>{Black}) << k;
    }
}

}  // namespace
