// Where the 640x480 picture lies in the page, and the way back from page to picture.
#pragma once

#include "platform/picture_fit.h"

namespace web {

// A place in the page, in CSS pixels.
using CssBox = platform::PicturePlace<double>;

// The picture's place, aspect kept and centred, in an area of the page `areaWidth` by `areaHeight`
// CSS pixels on a screen of `devicePixelRatio` physical pixels per CSS pixel. Every picture pixel
// takes the same whole number of screen pixels when that still fills most of the area; otherwise
// the picture takes the largest size that fits. Edges lie on whole screen pixels either way.
CssBox fitWholePixelsOrLargest(double areaWidth, double areaHeight, double devicePixelRatio);

// The picture at `zoom` screen pixels per picture pixel (a whole number, 1 or more) whatever the
// area, for a player who wants it large and scrolls the page to see it all: centred where it is
// smaller than the area, from the area's top left edge where it is larger.
CssBox zoomedPicture(double areaWidth, double areaHeight, double devicePixelRatio, int zoom);

}  // namespace web
