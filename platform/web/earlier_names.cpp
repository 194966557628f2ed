// Follows the browser file system's reading of a name, as earlier versions of the page met it.
#include "platform/web/earlier_names.h"

#include <cstddef>
#include <cstdint>

namespace web {

namespace {

// Longer names went through the browser's own UTF-8 decoder, which stops at the end.
constexpr std::size_t LongestReadByHand = 16;

}  // namespace

bool earlierNameIsItsOwn(std::string_view name) {
    if (name.size() > LongestReadByHand) return true;
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<std::uint8_t>(name[at++]);
        if (lead < 0x80) continue;
        const std::size_t taken = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
        if (name.size() - at < taken) return false;
        at += taken;
    }
    return true;
}

}  // namespace web
