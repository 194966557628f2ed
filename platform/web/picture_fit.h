// Where the 640x480 picture lies in the page, and the way back from page to picture.
#pragma once

namespace web {

struct CssSize {
    double width = 0;
    double height = 0;
};

// The largest size of the picture, aspect kept, that fits an area of the page (CSS pixels).
CssSize fitPicture(double areaWidth, double areaHeight);

// The picture column (or row) under a point `offset` CSS pixels from the picture's edge, when the
// picture is shown `extent` CSS pixels wide (or high) for `size` picture pixels; points beyond an
// edge give the nearest column.
int pictureCoordinate(double offset, double extent, int size);

}  // namespace web
