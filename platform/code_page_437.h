// Text typed in UTF-8 turned into the code page 437 bytes the game works with.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// ASCII as it is; any other character by the table of the font's bytes; nothing when the code
// page lacks it.
std::optional<std::uint8_t> codePage437Byte(char32_t character);

}  // namespace platform
