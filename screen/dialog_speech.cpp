// A dialog said as one line: its texts in order, then its buttons.
#include "screen/dialog_speech.h"

#include <string>

#include "platform/speech.h"
#include "texts/texts.h"

void sayDialog(std::span<const std::string_view> lines, DialogButtons buttons) {
    std::string said;
    for (const std::string_view line : lines) {
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        if (!said.empty()) said += ' ';
        said += platform::utf8FromCodePage437(line);
    }
    if (buttons == DialogButtons::None) return platform::announce(said);
    std::string names = platform::utf8FromCodePage437(text(Text::OkLabel));
    if (buttons == DialogButtons::OkCancel) names += ", " + platform::utf8FromCodePage437(text(Text::CancelLabel));
    platform::announce(filled(Text::SayDialog, {said, names}));
}

void sayDialog(std::initializer_list<std::string_view> lines, DialogButtons buttons) {
    sayDialog(std::span(lines.begin(), lines.size()), buttons);
}
