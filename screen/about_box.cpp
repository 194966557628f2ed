// The about box opened by the "?" button: title, player counts, credits and the mouse commands.
#include "screen/about_box.h"

#include <vector>

#include "platform/key_commands.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/dialog_keys.h"
#include "screen/dialog_speech.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/texts.h"

namespace {

struct TextLine {
    int x;
    int y;
    Text words;
};

constexpr TextLine AboutLines[] = {
    {190, 180, Text::AboutTitle},    {190, 190, Text::AboutVersion},   {200, 200, Text::AboutPlayers},
    {190, 220, Text::AboutCredit1},  {190, 230, Text::AboutCredit2},   {190, 240, Text::AboutCredit3},
    {190, 260, Text::AboutContact},  {190, 280, Text::AboutCommands},  {190, 300, Text::AboutLeftClick},
    {190, 310, Text::AboutRightClick},
};

}  // namespace

void aboutBox() {
    drawDialogFrame();
    platform::setDrawColour(White);
    platform::drawText(190, 160, text(Text::QuestionMark));
    // The frame left the blue halftone set: the band is drawn with it.
    platform::fillBar(180, 170, 450, 175);
    std::vector<std::string_view> said;
    for (const TextLine& line : AboutLines) {
        platform::drawText(line.x, line.y, text(line.words));
        said.push_back(text(line.words));
    }
    sayDialog(said, DialogButtons::Ok);
    drawOkButton();
    const DialogKeysScope keys({OkButton, std::nullopt});
    platform::mouseShow();
    for (;;) {
        const platform::MouseReading m = platform::mouseRead();
        if (m.buttons == 1 && contains(OkButton, m.x, m.y)) break;
    }
    platform::mouseHide();
}
