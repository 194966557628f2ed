// Lower-case hexadecimal text for rooms, keys, hashes and signatures, read strictly.
#include "online/room/hex_text.h"

namespace {

// Writes bytes as hexadecimal text, high digit first, and reads them back; capitals are refused,
// so the same bytes have only one accepted spelling.
constexpr char Digits[] = "0123456789abcdef";

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string toHex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(Digits[b >> 4]);
        text.push_back(Digits[b & 15]);
    }
    return text;
}

// The size of `bytes` sets the exact length expected. After a bad digit the earlier bytes are
// already overwritten.
bool fromHex(std::string_view text, std::span<std::uint8_t> bytes) {
    if (text.size() != bytes.size() * 2) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = digitValue(text[2 * i]);
        const int low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // "a3" gives 10 * 16 + 3 = 163.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}
