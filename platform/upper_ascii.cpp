// Upper-casing of file names: plain letters only, so accented letters keep their bytes.
#include "platform/machine.h"

namespace platform {

std::uint8_t upperAscii(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

}  // namespace platform
