// The dialog frame and the raised buttons at the foot of the dialogs.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// Both ends of a bar count, so this covers all 640 by 480 pixels. The solid fill stays set
// afterwards, so a test that wants another fill must set it after this call.
void coverScreenIn(int colour) {
    platform::setFill(SolidPattern, colour);
    platform::fillBar(0, 0, 639, 479);
}

// Meant for points already known to lie in the frame, 180..450 by 150..370. A point outside, such
// as (178,200), also answers true, so the caller rules those out first. Columns 180..185 and
// 445..450 and rows 150..155 and 365..370 make the six pixels on each side.
bool onBorder(int x, int y) { return x <= 185 || x >= 445 || y <= 155 || y >= 365; }

TEST(DialogFrame, CyanBodyInsideASixPixelBlueHalftoneBorder) {
    onScreen([] {
        coverScreenIn(Yellow);
        drawDialogFrame();
    });
    // The scan goes two pixels past the frame on every side, so a frame drawn one pixel too large
    // shows up as a lost yellow.
    for (int y = 148; y <= 372; ++y) {
        for (int x = 178; x <= 452; ++x) {
            const bool inside = x >= 180 && x <= 450 && y >= 150 && y <= 370;
            const int expected = !inside ? Yellow : onBorder(x, y) ? halftoneBlue(x, y) : Cyan;
            ASSERT_EQ(px(x, y), expected) << x << "," << y;
        }
    }
}

TEST(DialogFrame, LeavesTheBlueHalftoneAndKeepsThePen) {
    onScreen([] {
        platform::setDrawColour(LightMagenta);
        drawDialogFrame();
        // The bar lies below the frame and takes the fill drawDialogFrame left behind; the line
        // under it takes the pen set before the call.
        platform::fillBar(8, 400, 23, 415);
        platform::drawLine(0, 430, 9, 430);
    });
    for (int y = 400; y <= 415; ++y)
        for (int x = 8; x <= 23; ++x) ASSERT_EQ(px(x, y), halftoneBlue(x, y)) << x << "," << y;
    EXPECT_EQ(coloursIn({0, 430, 9, 430}), std::set<int>{LightMagenta});
}

TEST(DialogFrame, ClearingTheAreaPaintsExactlyItBlackAndLeavesBlackSolid) {
    onScreen([] {
        coverScreenIn(Yellow);
        clearDialogArea();
    });
    EXPECT_EQ(coloursIn({180, 150, 450, 370}), std::set<int>{Black});
    // The rows above and below run from 179 to 451 and so take in the four corner pixels just
    // outside the area.
    EXPECT_EQ(coloursIn({179, 149, 451, 149}), std::set<int>{Yellow});
    EXPECT_EQ(coloursIn({179, 371, 451, 371}), std::set<int>{Yellow});
    EXPECT_EQ(coloursIn({179, 150, 179, 370}), std::set<int>{Yellow});
    EXPECT_EQ(coloursIn({451, 150, 451, 370}), std::set<int>{Yellow});
    onScreen([] {
        // The screen is covered before the halftone is set, since coverScreenIn sets a fill of its
        // own and would undo it.
        coverScreenIn(Yellow);
        platform::setFill(HalftonePattern, Red);
        clearDialogArea();
        platform::fillBar(0, 0, 20, 20);
    });
    EXPECT_EQ(coloursIn({0, 0, 20, 20}), std::set<int>{Black});
}

struct RaisedButton {
    const char* name;
    // May draw more than the button of its row: both pair rows call the same function and each
    // looks at one face.
    void (*draw)();
    ScreenRect face;
    int labelX;
    const char* label;
};

const RaisedButton RaisedButtons[] = {
    {"single OK", drawOkButton, {290, 340, 340, 355}, 307, "OK"},
    {"pair OK", drawOkCancelButtons, {230, 340, 300, 355}, 257, "OK"},
    {"pair Annuler", drawOkCancelButtons, {330, 340, 400, 355}, 340, "Annuler"},
};

class RaisedButtonTest : public testing::TestWithParam<RaisedButton> {};

TEST_P(RaisedButtonTest, GreyFaceWhiteTopLeftBlackBottomRightBlackLabel) {
    const RaisedButton b = GetParam();
    const ScreenRect f = b.face;
    onScreen([&] {
        drawDialogFrame();
        b.draw();
    });
    const Pixels label = grab(textArea(b.labelX, 345, std::string_view(b.label).size()));
    // White stops one pixel short because black owns the two shared corners. For the single OK,
    // white runs down x 290 from 340 to 354, and (290,355) and (340,340) are black.
    for (int y = f.y1; y < f.y2; ++y) EXPECT_EQ(px(f.x1, y), White) << y;
    for (int x = f.x1; x < f.x2; ++x) EXPECT_EQ(px(x, f.y1), White) << x;
    for (int y = f.y1; y <= f.y2; ++y) EXPECT_EQ(px(f.x2, y), Black) << y;
    for (int x = f.x1; x <= f.x2; ++x) EXPECT_EQ(px(x, f.y2), Black) << x;
    EXPECT_EQ(px(f.x1 + 1, f.y1 + 1), LightGrey);
    EXPECT_EQ(px(f.x2 - 1, f.y2 - 1), LightGrey);
    EXPECT_EQ(px(f.x1 - 1, f.y1 + 5), Cyan);
    EXPECT_EQ(px(f.x2 + 1, f.y1 + 5), Cyan);
    EXPECT_EQ(px(f.x1 + 5, f.y1 - 1), Cyan);
    EXPECT_EQ(label, textPicture(b.labelX, 345, b.label, Black, LightGrey));
}

TEST_P(RaisedButtonTest, LeavesGreySolidFillAndBlackPen) {
    const RaisedButton b = GetParam();
    onScreen([&] {
        platform::setDrawColour(Yellow);
        b.draw();
        platform::fillBar(0, 400, 20, 420);
        platform::drawLine(0, 430, 9, 430);
    });
    EXPECT_EQ(coloursIn({0, 400, 20, 420}), std::set<int>{LightGrey});
    EXPECT_EQ(coloursIn({0, 430, 9, 430}), std::set<int>{Black});
}

INSTANTIATE_TEST_SUITE_P(Each, RaisedButtonTest, testing::ValuesIn(RaisedButtons),
                         [](const testing::TestParamInfo<RaisedButton>& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept blanks in the names of parameterised
                             // tests, so "pair OK" becomes "pair_OK".
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(DialogButtons, TheSingleOkLeavesThePairPlacesAlone) {
    onScreen([] {
        drawDialogFrame();
        drawOkButton();
    });
    EXPECT_EQ(coloursIn({230, 340, 289, 355}), std::set<int>{Cyan});
    EXPECT_EQ(coloursIn({341, 340, 400, 355}), std::set<int>{Cyan});
}

}  // namespace
