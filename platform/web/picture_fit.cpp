// Scaling arithmetic of the page, worked out in the screen's own pixels so the picture stays sharp.
#include "platform/web/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/picture_fit.h"
#include "platform/surface.h"

namespace web {

namespace {

// The area in whole screen pixels.
struct ScreenArea {
    double width;
    double height;
};

ScreenArea screenArea(double areaWidth, double areaHeight, double ratio) {
    return {std::max(0.0, std::floor(areaWidth * ratio)), std::max(0.0, std::floor(areaHeight * ratio))};
}

// A picture of `width` by `height` screen pixels centred in the area on whole screen pixels, or
// from its top left corner where it is larger than the area, in CSS pixels.
CssBox centred(const ScreenArea& area, double width, double height, double ratio) {
    return {std::max(0.0, std::floor((area.width - width) / 2)) / ratio,
            std::max(0.0, std::floor((area.height - height) / 2)) / ratio, width / ratio, height / ratio};
}

double usableRatio(double devicePixelRatio) { return devicePixelRatio > 0 ? devicePixelRatio : 1; }

}  // namespace

CssBox fitWholePixelsOrLargest(double areaWidth, double areaHeight, double devicePixelRatio) {
    const double ratio = usableRatio(devicePixelRatio);
    const ScreenArea area = screenArea(areaWidth, areaHeight, ratio);
    const double largest = std::min(area.width / platform::SurfaceWidth, area.height / platform::SurfaceHeight);
    const double whole = std::floor(largest);
    const double scale = whole >= 1 && whole >= platform::WholePixelShare * largest ? whole : largest;
    return centred(area, std::floor(platform::SurfaceWidth * scale), std::floor(platform::SurfaceHeight * scale), ratio);
}

CssBox zoomedPicture(double areaWidth, double areaHeight, double devicePixelRatio, int zoom) {
    const double ratio = usableRatio(devicePixelRatio);
    const double scale = std::max(zoom, 1);
    return centred(screenArea(areaWidth, areaHeight, ratio), platform::SurfaceWidth * scale,
                   platform::SurfaceHeight * scale, ratio);
}

}  // namespace web
