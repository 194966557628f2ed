// Which picture the display was last given, so that a backend hands it a picture only when the
// game has drawn something since (or has never shown one).
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace platform::device {

class ShownPicture {
public:
    bool outdated() const { return !shownOnce_ || surfaceGeneration() != generation_; }
    void shownNow() {
        generation_ = surfaceGeneration();
        shownOnce_ = true;
    }

private:
    std::uint64_t generation_ = 0;
    bool shownOnce_ = false;
};

}  // namespace platform::device
