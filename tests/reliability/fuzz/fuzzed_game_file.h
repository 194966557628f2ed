// Plays arbitrary bytes as a game file on the headless machine and judges how the game ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// The name under which the bytes are written in the current directory.
constexpr const char* FuzzedFileName = "FUZZ.IND";

// Writes the bytes as FUZZ.IND in the current directory, then loads them as a saved game, loads
// them as the template through the player setup dialog, and, when they load as a saved game,
// plays a few clicks, a take-back and a save on them from the main menu. Answers an empty text
// when every run ended with a status the game may end with, else what went wrong.
std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
