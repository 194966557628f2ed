// The online game's question and notice, drawn in the dialog frame like the game's other boxes.
#include "screen/room_dialogs.h"

#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/dialog_keys.h"
#include "screen/dialog_speech.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

constexpr int TextLeft = 190;
constexpr int FirstLineY = 170;
// Lines fall at 170, 182 and so on. The fourteenth, at 326, is the last to clear the buttons at
// 340.
constexpr int LineStep = 12;

// Lines are drawn as given, neither wrapped nor cut, so the caller must keep them short enough for
// the frame.
void drawLines(std::span<const std::string_view> lines) {
    drawDialogFrame();
    platform::setDrawColour(White);
    int y = FirstLineY;
    for (const std::string_view line : lines) {
        platform::drawText(TextLeft, y, line);
        y += LineStep;
    }
}

}  // namespace

// Waits until one of the two buttons is clicked; true means OK. Presses elsewhere, or with another
// button held too, are ignored.
bool questionBox(std::span<const std::string_view> lines) {
    drawLines(lines);
    drawOkCancelButtons();
    sayDialog(lines, DialogButtons::OkCancel);
    const DialogKeysScope keys({PairOkButton, PairCancelButton});
    platform::mouseShow();
    bool agreed = false;
    for (;;) {
        const platform::MouseReading m = platform::mouseRead();
        if (m.buttons != 1) continue;
        if (contains(PairOkButton, m.x, m.y)) {
            agreed = true;
            break;
        }
        if (contains(PairCancelButton, m.x, m.y)) break;
    }
    platform::mouseHide();
    // The press that answered must not act again on whatever lies under the dialog.
    while (platform::mouseRead().buttons != 0) {
    }
    return agreed;
}

// Returns at once and leaves the box on the screen, with no button to close it; the caller has to
// repaint what it covers.
void noticeBox(std::span<const std::string_view> lines) {
    drawLines(lines);
    sayDialog(lines, DialogButtons::None);
}

// The span only borrows the list, which outlives this call.
bool questionBox(std::initializer_list<std::string_view> lines) { return questionBox(std::span(lines.begin(), lines.size())); }

void noticeBox(std::initializer_list<std::string_view> lines) { noticeBox(std::span(lines.begin(), lines.size())); }
