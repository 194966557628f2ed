// Decodes UTF-8 strictly (no overlong forms, no surrogates) so a broken script line is refused.
#include "platform/headless/utf8_text.h"

#include <array>
#include <cstdio>

#include "platform/code_page_437.h"

namespace headless {

namespace {

bool decodeOne(std::string_view text, std::size_t& at, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int more = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        character = lead;
        ++at;
        return true;
    }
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
        return false;
    }
    ++at;
    for (int i = 0; i < more; ++i, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return false;
        }
        character = (character << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    return character >= smallest && character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF);
}

}  // namespace

std::vector<std::uint8_t> codePage437Keys(std::string_view utf8, std::string& problem) {
    std::vector<std::uint8_t> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t character = 0;
        if (!decodeOne(utf8, at, character)) {
            problem = "the text is not valid UTF-8";
            return keys;
        }
        const auto byte = platform::codePage437Byte(character);
        if (!byte) {
            std::array<char, 64> message{};
            std::snprintf(message.data(), message.size(), "character U+%04X has no code page 437 byte",
                          static_cast<unsigned>(character));
            problem = message.data();
            return keys;
        }
        keys.push_back(*byte);
    }
    return keys;
}

}  // namespace headless
