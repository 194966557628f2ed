// The rules every screen shares for showing the 640x480 picture larger: how much of the room a
// sharp picture must fill, and which picture pixel lies under a pointer.
#pragma once

namespace platform {

// Where the picture lies in the room it is shown in: its top left corner, from the room's own, and
// its size, in the room's units (a window's pixels, a page's CSS pixels).
template <typename Unit>
struct PicturePlace {
    Unit left = 0;
    Unit top = 0;
    Unit width = 0;
    Unit height = 0;
};

// A whole number of screen pixels per picture pixel is taken when its picture is at least this
// share of the largest one's width: even pixels are worth a thin border, not half the screen.
constexpr double WholePixelShare = 0.85;

// The picture column (or row) under a point `offset` screen units from the picture's edge, when the
// picture is shown `extent` units wide (or high) for `size` picture pixels; points beyond an edge
// give the nearest column. A screen pixel's point is its middle, half a pixel in.
int pictureCoordinate(double offset, double extent, int size);

}  // namespace platform
