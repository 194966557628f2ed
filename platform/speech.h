// What the game says to a screen reader: short lines of UTF-8, kept for the tests and handed to
// the machine's speaker (the page's live region); a machine without one only keeps them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void announce(std::string_view utf8);
// The lines said since the run began, oldest first.
const std::vector<std::string>& announcements();
// Set by a backend that has somewhere to say them.
using Speaker = void (*)(std::string_view utf8);
void setSpeaker(Speaker speaker);
// Every run begins having said nothing and showing no dialog.
void forgetAnnouncements();

// The dialog on the screen, shown to a screen reader for as long as it is open (not only said once):
// its lines in UTF-8, the first its title, and its buttons' names.
struct ShownDialog {
    std::vector<std::string> lines;
    std::vector<std::string> buttons;
    bool operator==(const ShownDialog&) const = default;
};
void showDialog(const ShownDialog& dialog);
void closeDialog();
// The dialog shown now, if any.
const std::optional<ShownDialog>& shownDialog();
// Set by a backend that can show it (the page): called with the dialog, or with nullptr once it closed.
using DialogShower = void (*)(const ShownDialog* dialog);
void setDialogShower(DialogShower shower);

// Code page 437 bytes (a typed name, a text of the screen) as UTF-8.
std::string utf8FromCodePage437(std::string_view bytes);

}  // namespace platform
