// Script text to key bytes: a broken UTF-8 sequence or a character the code page lacks refuses the line.
#include "platform/headless/utf8_text.h"

#include <array>
#include <cstdio>

#include "platform/code_page_437.h"
#include "platform/utf8.h"

namespace headless {

std::vector<std::uint8_t> codePage437Keys(std::string_view utf8, std::string& problem) {
    std::vector<std::uint8_t> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto decoded = platform::decodeUtf8(utf8, at);
        if (!decoded) {
            problem = "the text is not valid UTF-8";
            return keys;
        }
        const char32_t character = *decoded;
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
