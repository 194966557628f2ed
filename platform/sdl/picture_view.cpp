// Picture placement: the same integer arithmetic serves drawing and mouse mapping, so a click lands
// on the very picture pixel shown under the pointer.
#include "platform/sdl/picture_view.h"

#include <algorithm>

#include "platform/picture_fit.h"
#include "platform/surface.h"

namespace sdl {

namespace {

int mapBack(int windowPos, int offset, int extent, int pictureExtent) {
    if (extent <= 0) {
        return 0;
    }
    // The picture pixel under the middle of the window pixel, as under a pointer anywhere.
    const int inside = std::clamp(windowPos - offset, 0, extent - 1);
    return platform::pictureCoordinate(inside + 0.5, extent, pictureExtent);
}

}  // namespace

PictureView fitLargest(int windowWidth, int windowHeight) {
    using platform::SurfaceHeight;
    using platform::SurfaceWidth;
    PictureView view;
    if (windowWidth <= 0 || windowHeight <= 0) {
        return view;
    }
    const long long w = windowWidth;
    const long long h = windowHeight;
    if (w * SurfaceHeight <= h * SurfaceWidth) {
        view.width = windowWidth;
        view.height = static_cast<int>(w * SurfaceHeight / SurfaceWidth);
    } else {
        view.height = windowHeight;
        view.width = static_cast<int>(h * SurfaceWidth / SurfaceHeight);
    }
    view.width = std::max(view.width, 1);
    view.height = std::max(view.height, 1);
    view.left = (windowWidth - view.width) / 2;
    view.top = (windowHeight - view.height) / 2;
    return view;
}

int pictureColumn(const PictureView& view, int windowX) {
    return mapBack(windowX, view.left, view.width, platform::SurfaceWidth);
}

int pictureRow(const PictureView& view, int windowY) {
    return mapBack(windowY, view.top, view.height, platform::SurfaceHeight);
}

int wholeScaleFitting(int areaWidth, int areaHeight) {
    return std::max(1, std::min(areaWidth / platform::SurfaceWidth, areaHeight / platform::SurfaceHeight));
}

}  // namespace sdl
