// Looks characters up in the byte table that came with the font.
#include "platform/code_page_437.h"

#include "platform/font.h"
#include "platform/utf8.h"

namespace platform {

std::optional<std::uint8_t> codePage437Byte(char32_t character) {
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
    // Printable ASCII was answered above, so its bytes are skipped; 0x7F is searched because
    // codePage437Text shows it through the table too.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte >= 0x20 && byte < 0x7F) {
            continue;
        }
        if (CodePage437Unicode[byte] == character) {
            return static_cast<std::uint8_t>(byte);
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> typedCharacterByte(char32_t character) {
    const auto byte = codePage437Byte(character);
    // U+263A is found at byte 1, which as a key would be a control code, so such graphic
    // characters are refused too.
    if (!byte || *byte < 0x20 || *byte == 0x7F) {
        return std::nullopt;
    }
    return byte;
}

std::vector<std::uint8_t> typedTextBytes(std::string_view utf8) {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Only this call moves `at`, so it must advance past a broken sequence as well, or the
        // loop would never end.
        const auto character = decodeUtf8(utf8, at);
        if (!character) continue;
        if (const auto byte = typedCharacterByte(*character)) {
            bytes.push_back(*byte);
        }
    }
    return bytes;
}

std::string codePage437Text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, 0x82 would be a negative table index without this cast.
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0 || (byte >= 0x20 && byte < 0x7F)) {
            text.push_back(c);
        } else {
            appendUtf8(text, CodePage437Unicode[byte]);
        }
    }
    return text;
}

}  // namespace platform
