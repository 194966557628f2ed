// The file-name dialog: a game file name typed for loading or saving, refused when reserved or missing.
#include "screen/file_name_dialog.h"

#include <algorithm>
#include <string_view>

#include "platform/key_commands.h"
#include "platform/machine.h"
#include "platform/speech.h"
#include "platform/surface.h"
#include "screen/dialog_keys.h"
#include "screen/dialog_speech.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/texts.h"

namespace {

constexpr int EchoX = 200;
constexpr int EchoY = 200;
constexpr int MessageX = 190;
constexpr int MessageY = 330;
// The echo shows as many characters as the frame holds from where the echo starts: a name up to
// that length shows whole, where it always did, and a longer one shows its last characters, those
// being typed. Beyond the frame the echo would lie on the board, which no caller puts back.
constexpr std::size_t EchoCharacters = (DialogArea.x2 + 1 - EchoX) / 8;
constexpr std::string_view ReservedName = "TRIZEL2.IND";

std::string_view echoOf(const FileName& fileName) {
    const std::string_view name = fileName;
    return name.substr(name.size() - std::min(name.size(), EchoCharacters));
}

bool isClick(const platform::MouseReading& m) {
    return m.buttons == 1 && (contains(PairOkButton, m.x, m.y) || contains(PairCancelButton, m.x, m.y));
}

void writeAt(int x, int y, std::string_view text, int colour) {
    platform::setDrawColour(colour);
    platform::drawText(x, y, text);
}

void typeKey(FileName& fileName) {
    const std::uint8_t key = platform::upperAscii(platform::nextKey());
    // An arrow or function key names no character: its zero byte would end the name for the
    // system, and its scan code would be a stray letter. Both go, even when they were pressed
    // during play and waited in the queue.
    if (key == 0) {
        if (platform::keyWaiting()) platform::nextKey();
        return;
    }
    writeAt(EchoX, EchoY, echoOf(fileName), Cyan);
    if (key == 8)
        fileName.dropLast();
    else
        fileName.append(static_cast<char>(key));
    writeAt(EchoX, EchoY, echoOf(fileName), White);
}

// A click counts only once the left button has been up since typing (re)started: the click that
// opened the dialog, or the one on "OK" that was just refused, may still be held.
platform::MouseReading typeUntilClick(FileName& fileName) {
    bool released = false;
    for (;;) {
        if (platform::keyWaiting()) typeKey(fileName);
        const platform::MouseReading m = platform::mouseRead();
        if (!(m.buttons & 1)) released = true;
        if (released && isClick(m)) return m;
    }
}

void refuse(const FileName& fileName, std::string_view erased, std::string_view shown) {
    writeAt(MessageX, MessageY, erased, Cyan);
    writeAt(EchoX, EchoY, echoOf(fileName), Cyan);
    writeAt(MessageX, MessageY, shown, White);
    platform::announce(platform::utf8FromCodePage437(shown));
}

}  // namespace

void fileNameDialog(FileName& fileName, bool loadMode, bool& dialogCancelled) {
    drawDialogFrame();
    drawOkCancelButtons();
    platform::setDrawColour(White);
    platform::drawText(190, 160, text(Text::FilePrompt));
    platform::drawText(200, 170, text(Text::FilePromptExtension));
    platform::setFill(HalftonePattern, Blue);
    platform::fillBar(180, 180, 450, 185);
    dialogCancelled = false;
    // Without a mouse, Enter and Escape stand for the buttons; every other key types as always.
    sayDialog({text(Text::FilePrompt), text(Text::FilePromptExtension)}, DialogButtons::OkCancel);
    const DialogKeysScope keys({PairOkButton, PairCancelButton});
    const platform::KeyReadingScope typing(platform::KeyReading::Text);
    platform::mouseShow();

    for (;;) {
        fileName.clear();
        const platform::MouseReading click = typeUntilClick(fileName);
        if (fileName.empty()) fileName = std::string_view("A");
        for (std::size_t i = 0; i < fileName.size(); ++i)
            fileName[i] = static_cast<char>(platform::upperAscii(static_cast<std::uint8_t>(fileName[i])));
        if (click.x >= PairCancelButton.x1) {
            dialogCancelled = true;
            return;
        }
        if (fileName == ReservedName) {
            refuse(fileName, text(Text::FileMissing), text(Text::FileReserved));
            continue;
        }
        if (gameFileExists(fileName) || !loadMode) return;
        refuse(fileName, text(Text::FileReserved), text(Text::FileMissing));
    }
}
