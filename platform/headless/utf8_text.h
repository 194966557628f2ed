// Typed script text: UTF-8 turned into code page 437 key bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// The bytes of the text, or an explanation in `problem` (then the bytes are incomplete).
std::vector<std::uint8_t> codePage437Keys(std::string_view utf8, std::string& problem);

}  // namespace headless
