// Characters typed in the page to the code page 437 bytes the game reads as keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace web {

// The byte of a printable character, or nothing when code page 437 lacks it.
std::optional<std::uint8_t> cp437Byte(char32_t character);

// The character a UTF-8 text holds when it holds exactly one, else nothing.
std::optional<char32_t> singleCharacter(std::string_view utf8);

}  // namespace web
