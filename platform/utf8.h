// UTF-8 read one character at a time, strictly: overlong forms and surrogates are refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The character that starts at text[at], moving `at` past it; nothing for a broken sequence, and
// then `at` has moved on by at least one byte, so a caller may skip it and go on.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at);

// The character a text holds when it holds exactly one, else nothing.
std::optional<char32_t> singleCharacter(std::string_view utf8);

// Adds the character's UTF-8 bytes; `character` is a Unicode scalar value (no surrogate).
void appendUtf8(std::string& text, char32_t character);

}  // namespace platform
