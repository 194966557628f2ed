// The about box opened by the "?" button: title, player counts, credits and the mouse commands.
#include "screen/about_box.h"

#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

struct TextLine {
    int x;
    int y;
    const char* text;
};

constexpr TextLine AboutLines[] = {
    {190, 180, "Trizelle"},
    {190, 190, "Version souris "},
    {200, 200, "2,3,4 ou 6 joueurs"},
    {190, 220, "Dames chinoises \x85 jouer"},
    {190, 230, "\x85 plusieurs, chacun son tour,"},
    {190, 240, "sur un seul ordinateur."},
    {190, 260, "Contact : l'\x82quipe de Trizelle"},
    {190, 280, "Les commandes : "},
    {190, 300, "clic gauche : S\x82lectionner"},
    {190, 310, "clic droit  : Interm\x82" "diaire "},
};

}  // namespace

void aboutBox() {
    drawDialogFrame();
    platform::setDrawColour(White);
    platform::drawText(190, 160, "?");
    // The frame left the blue halftone set: the band is drawn with it.
    platform::fillBar(180, 170, 450, 175);
    for (const TextLine& line : AboutLines) platform::drawText(line.x, line.y, line.text);
    drawOkButton();
    platform::mouseShow();
    for (;;) {
        const platform::MouseReading m = platform::mouseRead();
        if (m.buttons == 1 && contains(OkButton, m.x, m.y)) break;
    }
    platform::mouseHide();
}
