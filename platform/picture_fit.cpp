// The pointer's rule: the picture pixel under a point, whatever the screen it is shown on.
#include "platform/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

int pictureCoordinate(double offset, double extent, int size) {
    if (!(extent > 0) || !(offset > 0)) {
        return 0;
    }
    const double position = std::floor(offset * size / extent);
    return static_cast<int>(std::min<double>(position, size - 1));
}

}  // namespace platform
