// Scaling arithmetic of the page: fractional scales, so the picture fills the page on any screen.
#include "platform/web/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/surface.h"

namespace web {

CssSize fitPicture(double areaWidth, double areaHeight) {
    const double scale = std::max(0.0, std::min(areaWidth / platform::SurfaceWidth,
                                                 areaHeight / platform::SurfaceHeight));
    return {std::floor(platform::SurfaceWidth * scale), std::floor(platform::SurfaceHeight * scale)};
}

int pictureCoordinate(double offset, double extent, int size) {
    if (!(extent > 0) || !(offset > 0)) {
        return 0;
    }
    const double position = std::floor(offset * size / extent);
    return static_cast<int>(std::min<double>(position, size - 1));
}

}  // namespace web
