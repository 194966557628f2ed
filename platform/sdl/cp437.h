// Typed text (UTF-8) to the code page 437 bytes the game reads as keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sdl {

// The byte of a printable character; nothing for control characters and those code page 437 lacks.
std::optional<std::uint8_t> cp437Byte(char32_t character);
// Each character in turn; characters code page 437 lacks are left out.
std::vector<std::uint8_t> cp437Bytes(std::string_view utf8);

}  // namespace sdl
