// The six-button menu panel in the top-left corner and the sunk look of a pressed button.
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

constexpr const char* MenuLabels[6] = {"Nouvelle partie", "Sauvegarder", "Charger", "Annuler", "?", "Quitter"};

bool isMenuButton(int k) { return k >= 1 && k <= 6; }

// Only the left and top edges exist: darkening them is enough to make the face look sunk.
void drawMenuFrame(int k) {
    const int top = menuButtonTop(k);
    const int bottom = menuButtonBottom(k);
    platform::drawLine(MenuLeft, top, MenuLeft, bottom);
    platform::drawLine(MenuLeft + 1, top, MenuLeft + 1, bottom);
    platform::drawLine(MenuLeft, top, MenuRight, top);
}

void drawMenuFrameIn(int k, int colour) {
    if (!isMenuButton(k)) return;
    platform::setDrawColour(colour);
    drawMenuFrame(k);
}

}  // namespace

void drawMenu() {
    platform::setFill(SolidPattern, LightGrey);
    for (int k = 1; k <= 6; ++k) platform::fillBar(MenuLeft + 2, menuButtonTop(k) + 1, MenuRight, menuButtonBottom(k));
    platform::setDrawColour(White);
    for (int k = 1; k <= 6; ++k) drawMenuFrame(k);
    platform::setDrawColour(Black);
    for (int k = 1; k <= 6; ++k) platform::drawText(10, 15 * k - 7, MenuLabels[k - 1]);
}

void pressButton(int k) { drawMenuFrameIn(k, Black); }

void releaseButton(int k) { drawMenuFrameIn(k, White); }
