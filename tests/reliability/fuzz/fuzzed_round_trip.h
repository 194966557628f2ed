// Arbitrary bytes loaded as a saved game, saved, loaded back and saved again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Writes the bytes as a file in the current directory and loads it as a saved game. When it
// loads, the game saved from it must load back as the same game, and save again byte for byte.
// Answers an empty text when all went so, else what went wrong.
std::string roundTripFuzzedGameFile(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
