// A dialog said as one line: its texts in order, then its buttons.
#include "screen/dialog_speech.h"

#include <string>

#include "platform/speech.h"
#include "texts/texts.h"

void sayDialog(std::span<const std::string_view> lines, DialogButtons buttons) {
    platform::ShownDialog shown;
    std::string said;
    for (const std::string_view line : lines) {
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        shown.lines.push_back(platform::utf8FromCodePage437(line));
        if (!said.empty()) said += ' ';
        said += shown.lines.back();
    }
    if (buttons == DialogButtons::None) return platform::announce(said);
    shown.buttons.push_back(platform::utf8FromCodePage437(text(Text::OkLabel)));
    if (buttons == DialogButtons::OkCancel) shown.buttons.push_back(platform::utf8FromCodePage437(text(Text::CancelLabel)));
    std::string names = shown.buttons.front();
    if (shown.buttons.size() > 1) names += ", " + shown.buttons.back();
    platform::announce(filled(Text::SayDialog, {said, names}));
    // A dialog with buttons stays open until its keys' scope ends (dialog_keys.cpp).
    platform::showDialog(shown);
}

void sayDialog(std::initializer_list<std::string_view> lines, DialogButtons buttons) {
    sayDialog(std::span(lines.begin(), lines.size()), buttons);
}
