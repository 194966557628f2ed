// Strict UTF-8 decoding for typed text and script lines, and the encoding of one character.
#include "platform/utf8.h"

namespace platform {

// Turns UTF-8 into characters and back, keeping no state. decodeUtf8 reads the lead byte for the
// length, gathers six bits from each following byte, then checks the value; the caller must make
// sure that `at` is inside the text. singleCharacter builds on it, while appendUtf8 goes the other
// way and leaves checking the character to its caller.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int more = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // A byte that does not continue the sequence is not consumed, so the next call starts on it.
    // E2 80 93 grows from 2 to 0x80 to 0x2013.
    for (int i = 0; i < more; ++i, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character = (character << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // `smallest` refuses overlong forms: C0 80 gives 0, below 0x80.
    if (character < smallest || character > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return character;
}

std::optional<char32_t> singleCharacter(std::string_view utf8) {
    // decodeUtf8 reads a byte before any check, so empty text must stop here.
    if (utf8.empty()) {
        return std::nullopt;
    }
    std::size_t at = 0;
    const auto character = decodeUtf8(utf8, at);
    if (at != utf8.size()) {
        return std::nullopt;
    }
    return character;
}

// The first byte carries the length mark and the top bits, the others six bits each: 0xE9 becomes
// C3 A9.
void appendUtf8(std::string& text, char32_t character) {
    const auto add = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        add(character);
    } else if (character < 0x800) {
        add(0xC0 | (character >> 6));
        add(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        add(0xE0 | (character >> 12));
        add(0x80 | ((character >> 6) & 0x3F));
        add(0x80 | (character & 0x3F));
    } else {
        add(0xF0 | (character >> 18));
        add(0x80 | ((character >> 12) & 0x3F));
        add(0x80 | ((character >> 6) & 0x3F));
        add(0x80 | (character & 0x3F));
    }
}

}  // namespace platform
