// What the game says to a screen reader: short lines of UTF-8, kept for the tests and handed to
// the machine's speaker (the page's live region); a machine without one only keeps them.
#pragma once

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
// Every run begins having said nothing.
void forgetAnnouncements();

// Code page 437 bytes (a typed name, a text of the screen) as UTF-8.
std::string utf8FromCodePage437(std::string_view bytes);

}  // namespace platform
