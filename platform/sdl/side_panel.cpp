// The side panel beside the picture: the same nearest-pixel scaling as the picture, so that a line
// clicked is the line shown under the pointer.
#include "platform/sdl/side_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/picture_fit.h"
#include "platform/side_list.h"
#include "platform/surface.h"

namespace sdl {

namespace {

// Fits the 640x480 picture and the 200-pixel panel into a window as one 840x480 block, paints the
// panel there and finds the list line under a point. fitWithPanel places the picture and panelView
// derives the panel's place from it; paintPanel and panelLineAt need the same place to agree on
// what lies where. The list is read afresh from platform::sideList() at each call, so nothing is
// kept here in between.
constexpr long long Wide = platform::SurfaceWidth + platform::SidePanelWidth;

}  // namespace

PictureView fitWithPanel(int windowWidth, int windowHeight) {
    PictureView view;
    if (windowWidth <= 0 || windowHeight <= 0) return view;
    const long long w = windowWidth;
    const long long h = windowHeight;
    long long both = 0;
    // Compares w/h with 840/480 by cross-multiplying, without rounding. A 420x480 window is
    // limited by its width: both is 420, the height 240 and the picture 320 wide. At 1000x480 the
    // height limits: both is 840, leaving 80 at each side.
    if (w * platform::SurfaceHeight <= h * Wide) {
        both = w;
        view.height = static_cast<int>(w * platform::SurfaceHeight / Wide);
    } else {
        view.height = windowHeight;
        both = h * Wide / platform::SurfaceHeight;
    }
    view.width = std::max(1, static_cast<int>(both * platform::SurfaceWidth / Wide));
    view.height = std::max(view.height, 1);
    view.left = static_cast<int>((w - both) / 2);
    view.top = (windowHeight - view.height) / 2;
    return view;
}

PictureView panelView(const PictureView& picture) {
    PictureView panel;
    panel.left = picture.left + picture.width;
    panel.top = picture.top;
    panel.width = std::max(1, picture.width * platform::SidePanelWidth / platform::SurfaceWidth);
    panel.height = picture.height;
    return panel;
}

int windowWidthFor(const PictureView& picture, int windowWidth, bool shown) {
    const int panel = picture.width * platform::SidePanelWidth / platform::SurfaceWidth;
    return std::max(1, shown ? windowWidth + panel : windowWidth - panel);
}

void paintPanel(const std::array<std::uint32_t, 16>& colours, std::uint32_t* destination, int destWidth,
                int destHeight, int pitch, const PictureView& panel) {
    const std::vector<std::uint8_t> picture = platform::sidePanelPicture(platform::sideList());
    // Only the painted range is cut to the window; rows and columns still count from the panel's
    // own corner, so a panel partly outside is cropped, not squeezed. Using left as the lower
    // bound for right keeps the range from turning negative.
    const int left = std::clamp(panel.left, 0, destWidth);
    const int right = std::clamp(panel.left + panel.width, left, destWidth);
    const int top = std::clamp(panel.top, 0, destHeight);
    const int bottom = std::clamp(panel.top + panel.height, top, destHeight);
    for (int y = top; y < bottom; ++y) {
        const int row = platform::pictureCoordinate(y - panel.top + 0.5, panel.height, platform::SidePanelHeight);
        // The pitch counts 32-bit pixels, not bytes.
        std::uint32_t* out = destination + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = left; x < right; ++x) {
            const int column = platform::pictureCoordinate(x - panel.left + 0.5, panel.width, platform::SidePanelWidth);
            out[x] = colours[picture[static_cast<std::size_t>(row) * platform::SidePanelWidth +
                                     static_cast<std::size_t>(column)] & 15];
        }
    }
}

std::optional<std::size_t> panelLineAt(const PictureView& panel, int windowX, int windowY) {
    if (windowX < panel.left || windowX >= panel.left + panel.width || windowY < panel.top ||
        windowY >= panel.top + panel.height)
        return std::nullopt;
    // Has to stay the same conversion as in paintPanel, half pixel included, or clicks would drift
    // from the lines drawn.
    const int row = platform::pictureCoordinate(windowY - panel.top + 0.5, panel.height, platform::SidePanelHeight);
    return platform::sidePanelLineAt(platform::sideList(), row);
}

}  // namespace sdl
