// Where the 640x480 picture lies in a window of any size, and the way back from window to picture.
#pragma once

#include "platform/picture_fit.h"

namespace sdl {

// The picture scaled with its aspect kept, centred, with black bars on the sides left over; in
// window pixels.
using PictureView = platform::PicturePlace<int>;

// The largest picture that fits, on whatever number of window pixels per picture pixel that gives.
PictureView fitLargest(int windowWidth, int windowHeight);

// The picture column or row a window pixel shows; pixels in a bar give the nearest edge.
int pictureColumn(const PictureView& view, int windowX);
int pictureRow(const PictureView& view, int windowY);

// The largest whole multiple of 640x480 that fits an area of that size, never less than 1.
int wholeScaleFitting(int areaWidth, int areaHeight);

}  // namespace sdl
