// Typed text to code page 437, by the table the font shares with the rest of the game.
#include "platform/sdl/cp437.h"

#include "platform/code_page_437.h"

namespace sdl {

namespace {

// Decodes one UTF-8 sequence at text[at]; a malformed sequence decodes as U+FFFD, which
// code page 437 lacks, and consumes one byte.
char32_t decode(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    const std::size_t start = at;
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            at = start;
            return 0xFFFD;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

}  // namespace

std::optional<std::uint8_t> cp437Byte(char32_t character) {
    const auto byte = platform::codePage437Byte(character);
    // Control codes are keys of their own (Backspace, Enter...), never typed text.
    if (!byte || *byte < 0x20 || *byte == 0x7F) {
        return std::nullopt;
    }
    return byte;
}

std::vector<std::uint8_t> cp437Bytes(std::string_view utf8) {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (const auto byte = cp437Byte(decode(utf8, at))) {
            bytes.push_back(*byte);
        }
    }
    return bytes;
}

}  // namespace sdl
