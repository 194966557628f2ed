// Arbitrary bytes as an input script of the scripted machine: parsed, checked, and played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Parses the bytes as a script. A script that cannot be parsed must say which line and why; one
// that can must hold its events in time order, each within the screen, the board and the script's
// length, and parse the same with CR LF line ends. A script without pictures to write is then
// played to a program that reads the mouse, the keyboard and pauses for a bounded while. Answers
// an empty text when all went so, else what went wrong.
std::string parseFuzzedScript(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
