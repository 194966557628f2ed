// The six-button menu panel in the top-left corner, the sunk look of a pressed button, and which
// button a click falls on.
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/texts.h"

namespace {

constexpr Text MenuLabels[6] = {Text::MenuNewGame, Text::MenuSave,     Text::MenuLoad,
                                 Text::MenuUndo,    Text::QuestionMark, Text::MenuQuit};

bool isMenuButton(MenuButton button) {
    const int k = static_cast<int>(button);
    return k >= 1 && k <= 6;
}

// Only the left and top edges exist: darkening them is enough to make the face look sunk.
void drawMenuFrame(MenuButton button) {
    const ScreenRect a = menuButtonArea(button);
    platform::drawLine(a.x1, a.y1, a.x1, a.y2);
    platform::drawLine(a.x1 + 1, a.y1, a.x1 + 1, a.y2);
    platform::drawLine(a.x1, a.y1, a.x2, a.y1);
}

void drawMenuFrameIn(MenuButton button, int colour) {
    if (!isMenuButton(button)) return;
    platform::setDrawColour(colour);
    drawMenuFrame(button);
}

}  // namespace

void drawMenu() {
    platform::setFill(SolidPattern, LightGrey);
    for (MenuButton b : MenuButtons) {
        const ScreenRect a = menuButtonArea(b);
        platform::fillBar(a.x1 + 2, a.y1 + 1, a.x2, a.y2);
    }
    platform::setDrawColour(White);
    for (MenuButton b : MenuButtons) drawMenuFrame(b);
    platform::setDrawColour(Black);
    for (MenuButton b : MenuButtons)
        platform::drawText(10, menuButtonArea(b).y1 + 3, text(MenuLabels[static_cast<int>(b) - 1]));
}

void pressButton(MenuButton button) { drawMenuFrameIn(button, Black); }

void releaseButton(MenuButton button) { drawMenuFrameIn(button, White); }

std::optional<MenuButton> menuButtonAt(int x, int y) {
    for (MenuButton b : MenuButtons)
        if (contains(menuButtonArea(b), x, y)) return b;
    return std::nullopt;
}
