// Nearest-neighbour scaling: each window column and row takes the picture pixel that
// pictureColumn/pictureRow give for it, so what is shown and what is clicked agree.
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <vector>

#include "platform/surface.h"

namespace sdl {

void scalePicture(const std::uint8_t* picture, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* destination, int destWidth, int destHeight, int pitch,
                  const PictureView& view) {
    const std::uint32_t bar = colours[0];
    const int left = std::clamp(view.left, 0, destWidth);
    const int right = std::clamp(view.left + view.width, left, destWidth);
    const int top = std::clamp(view.top, 0, destHeight);
    const int bottom = std::clamp(view.top + view.height, top, destHeight);

    std::vector<int> sourceColumn(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        sourceColumn[static_cast<std::size_t>(x - left)] = pictureColumn(view, x);
    }

    int previousSourceRow = -1;
    const std::uint32_t* previousRow = nullptr;
    for (int y = 0; y < destHeight; ++y) {
        std::uint32_t* row = destination + static_cast<std::ptrdiff_t>(y) * pitch;
        if (y < top || y >= bottom) {
            std::fill(row, row + destWidth, bar);
            continue;
        }
        std::fill(row, row + left, bar);
        std::fill(row + right, row + destWidth, bar);
        const int sourceRow = pictureRow(view, y);
        if (sourceRow == previousSourceRow && previousRow != nullptr) {
            // Rows repeated by the scaling are copies of the row above.
            std::copy(previousRow + left, previousRow + right, row + left);
            continue;
        }
        const std::uint8_t* source = picture + static_cast<std::ptrdiff_t>(sourceRow) * platform::SurfaceWidth;
        for (int x = left; x < right; ++x) {
            row[x] = colours[source[sourceColumn[static_cast<std::size_t>(x - left)]] & 15];
        }
        previousSourceRow = sourceRow;
        previousRow = row;
    }
}

}  // namespace sdl
