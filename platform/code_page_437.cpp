// Looks characters up in the byte table that came with the font.
#include "platform/code_page_437.h"

#include "platform/font.h"

namespace platform {

std::optional<std::uint8_t> codePage437Byte(char32_t character) {
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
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

}  // namespace platform
