// Screen areas saved into caller's buffers. A buffer holds the width and the height (16 bits
// each, low byte first), then the rows, two pixels a byte (the left one in the high half), each
// row starting on a new byte.
#include <algorithm>
#include <cstddef>

#include "platform/picture.h"

namespace platform {

namespace {

constexpr std::size_t HeaderBytes = 4;

struct Rectangle {
    long left;
    long top;
    long width;
    long height;
};

Rectangle normalised(int x1, int y1, int x2, int y2) {
    const long left = std::min(x1, x2);
    const long top = std::min(y1, y2);
    return {left, top, static_cast<long>(std::max(x1, x2)) - left + 1, static_cast<long>(std::max(y1, y2)) - top + 1};
}

std::size_t bytesFor(long width, long height) {
    return HeaderBytes + static_cast<std::size_t>((width + 1) / 2) * static_cast<std::size_t>(height);
}

}  // namespace

// Sizes beyond 16 bits come back as 65535, which no buffer of that size can hold: saveArea then
// keeps an empty area instead of writing past the buffer.
std::uint16_t areaBytes(int x1, int y1, int x2, int y2) {
    const Rectangle area = normalised(x1, y1, x2, y2);
    return static_cast<std::uint16_t>(std::min<std::size_t>(bytesFor(area.width, area.height), 0xFFFF));
}

void saveArea(int x1, int y1, int x2, int y2, std::span<std::uint8_t> buffer) {
    if (buffer.size() < HeaderBytes) {
        return;
    }
    Rectangle area = normalised(x1, y1, x2, y2);
    if (area.width > 0xFFFF || area.height > 0xFFFF || bytesFor(area.width, area.height) > buffer.size()) {
        area.width = 0;
        area.height = 0;
    }
    buffer[0] = static_cast<std::uint8_t>(area.width & 0xFF);
    buffer[1] = static_cast<std::uint8_t>(area.width >> 8);
    buffer[2] = static_cast<std::uint8_t>(area.height & 0xFF);
    buffer[3] = static_cast<std::uint8_t>(area.height >> 8);
    const std::size_t rowBytes = static_cast<std::size_t>((area.width + 1) / 2);
    for (long row = 0; row < area.height; ++row) {
        for (long column = 0; column < area.width; ++column) {
            // Pixels off the surface are kept as colour 0.
            const int colour = std::max(pixelAt(static_cast<int>(area.left + column), static_cast<int>(area.top + row)), 0);
            std::uint8_t& byte = buffer[HeaderBytes + static_cast<std::size_t>(row) * rowBytes + static_cast<std::size_t>(column / 2)];
            if (column % 2 == 0) {
                byte = static_cast<std::uint8_t>(colour << 4);
            } else {
                byte = static_cast<std::uint8_t>(byte | colour);
            }
        }
    }
}

void restoreArea(int x, int y, std::span<const std::uint8_t> buffer) {
    if (buffer.size() < HeaderBytes) {
        return;
    }
    const long width = buffer[0] | (buffer[1] << 8);
    const long height = buffer[2] | (buffer[3] << 8);
    if (bytesFor(width, height) > buffer.size()) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>((width + 1) / 2);
    for (long row = 0; row < height; ++row) {
        for (long column = 0; column < width; ++column) {
            const std::uint8_t byte = buffer[HeaderBytes + static_cast<std::size_t>(row) * rowBytes + static_cast<std::size_t>(column / 2)];
            const int colour = column % 2 == 0 ? byte >> 4 : byte & 0x0F;
            plot(x + column, y + row, colour);
        }
    }
    finishDrawing();
}

}  // namespace platform
