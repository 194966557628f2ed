// Lower-case hexadecimal text for rooms, keys, hashes and signatures, read strictly.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string toHex(std::span<const std::uint8_t> bytes);

// Fills `bytes` from exactly 2 * bytes.size() lower-case hexadecimal digits; anything else is refused.
bool fromHex(std::string_view text, std::span<std::uint8_t> bytes);
