// The lines said to a screen reader, and the screen's bytes turned back into the characters they show.
#include "platform/speech.h"

#include "platform/font.h"

namespace platform {

namespace {

std::vector<std::string> said;
Speaker speaker = nullptr;
std::optional<ShownDialog> dialogShown;
DialogShower dialogShower = nullptr;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void announce(std::string_view utf8) {
    // A long game says thousands of lines: the tests look at the latest ones.
    if (said.size() >= 4096) said.erase(said.begin(), said.begin() + 2048);
    said.emplace_back(utf8);
    if (speaker != nullptr) speaker(utf8);
}

const std::vector<std::string>& announcements() { return said; }

void setSpeaker(Speaker s) { speaker = s; }

void forgetAnnouncements() {
    said.clear();
    dialogShown.reset();
}

void showDialog(const ShownDialog& dialog) {
    dialogShown = dialog;
    if (dialogShower != nullptr) dialogShower(&*dialogShown);
}

void closeDialog() {
    if (!dialogShown) return;
    dialogShown.reset();
    if (dialogShower != nullptr) dialogShower(nullptr);
}

const std::optional<ShownDialog>& shownDialog() { return dialogShown; }

void setDialogShower(DialogShower shower) { dialogShower = shower; }

std::string utf8FromCodePage437(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        appendUtf8(out, b >= 0x20 && b < 0x7F ? char32_t{b} : CodePage437Unicode[b]);
    }
    return out;
}

}  // namespace platform
