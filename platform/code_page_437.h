// Text typed in UTF-8 turned into the code page 437 bytes the game works with, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ASCII as it is; any other character by the table of the font's bytes; nothing when the code
// page lacks it.
std::optional<std::uint8_t> codePage437Byte(char32_t character);

// A character typed as text: control codes are keys of their own (Backspace, Enter...), never text.
std::optional<std::uint8_t> typedCharacterByte(char32_t character);

// Each typed character in turn; broken sequences and characters the code page lacks are left out.
std::vector<std::uint8_t> typedTextBytes(std::string_view utf8);

// The characters code page 437 bytes show, as UTF-8: printable ASCII as it is, every other byte
// as the graphic character of the font (1 is U+263A, 0x82 U+00E9...), a zero byte as itself. Two
// different texts of bytes always give two different texts.
std::string codePage437Text(std::string_view bytes);

}  // namespace platform
