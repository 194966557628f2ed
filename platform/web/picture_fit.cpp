// Scaling arithmetic of the page, worked out in the screen's own pixels so the picture stays sharp.
#include "platform/web/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/surface.h"

namespace web {

namespace {

// A whole-pixel scale is taken when its picture is at least this share of the largest one's width:
// even pixels are worth a thin border, not half the screen.
constexpr double WholePixelShare = 0.85;

}  // namespace

CssBox fitPicture(double areaWidth, double areaHeight, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double screenWidth = std::max(0.0, std::floor(areaWidth * ratio));
    const double screenHeight = std::max(0.0, std::floor(areaHeight * ratio));
    const double largest = std::min(screenWidth / platform::SurfaceWidth, screenHeight / platform::SurfaceHeight);
    const double whole = std::floor(largest);
    const double scale = whole >= 1 && whole >= WholePixelShare * largest ? whole : largest;
    const double width = std::floor(platform::SurfaceWidth * scale);
    const double height = std::floor(platform::SurfaceHeight * scale);
    return {std::floor((screenWidth - width) / 2) / ratio, std::floor((screenHeight - height) / 2) / ratio,
            width / ratio, height / ratio};
}

CssBox zoomedPicture(double areaWidth, double areaHeight, double devicePixelRatio, int zoom) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double scale = std::max(zoom, 1);
    const double screenWidth = std::max(0.0, std::floor(areaWidth * ratio));
    const double screenHeight = std::max(0.0, std::floor(areaHeight * ratio));
    const double width = platform::SurfaceWidth * scale;
    const double height = platform::SurfaceHeight * scale;
    return {std::max(0.0, std::floor((screenWidth - width) / 2)) / ratio,
            std::max(0.0, std::floor((screenHeight - height) / 2)) / ratio, width / ratio, height / ratio};
}

int pictureCoordinate(double offset, double extent, int size) {
    if (!(extent > 0) || !(offset > 0)) {
        return 0;
    }
    const double position = std::floor(offset * size / extent);
    return static_cast<int>(std::min<double>(position, size - 1));
}

}  // namespace web
