// The dialog body with its halftone border, and the raised buttons at the foot of a dialog.
#include <string_view>

#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/texts.h"

namespace {

void drawRaisedButton(const ScreenRect& face, int labelX, int labelY, std::string_view label) {
    platform::setFill(SolidPattern, LightGrey);
    platform::fillBar(face.x1, face.y1, face.x2, face.y2);
    platform::setDrawColour(White);
    platform::drawLine(face.x1, face.y1, face.x1, face.y2);
    platform::drawLine(face.x1, face.y1, face.x2, face.y1);
    platform::setDrawColour(Black);
    platform::drawLine(face.x2, face.y1, face.x2, face.y2);
    platform::drawLine(face.x1, face.y2, face.x2, face.y2);
    platform::drawText(labelX, labelY, label);
}

}  // namespace

// Ends with the blue halftone set: the about box draws its band on with it.
void drawDialogFrame() {
    const ScreenRect& a = DialogArea;
    platform::setFill(SolidPattern, Cyan);
    platform::fillBar(a.x1, a.y1, a.x2, a.y2);
    platform::setFill(HalftonePattern, Blue);
    platform::fillBar(a.x1, a.y1, a.x2, a.y1 + 5);
    platform::fillBar(a.x1, a.y1, a.x1 + 5, a.y2);
    platform::fillBar(a.x2 - 5, a.y1, a.x2, a.y2);
    platform::fillBar(a.x1, a.y2 - 5, a.x2, a.y2);
}

void clearDialogArea() {
    platform::setFill(SolidPattern, Black);
    platform::fillBar(DialogArea.x1, DialogArea.y1, DialogArea.x2, DialogArea.y2);
}

void drawOkButton() { drawRaisedButton(OkButton, 307, 345, text(Text::OkLabel)); }

void drawOkCancelButtons() {
    drawRaisedButton(PairOkButton, 257, 345, text(Text::OkLabel));
    drawRaisedButton(PairCancelButton, 340, 345, text(Text::CancelLabel));
}
