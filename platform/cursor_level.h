// The mouse cursor's visibility level, as a mouse driver keeps it: hides and shows nest.
#pragma once

#include <algorithm>

namespace platform {

class CursorLevel {
public:
    // A reset hides the cursor.
    void reset() { level_ = -1; }
    // A show never raises the level above 0, so surplus shows are not saved up.
    void show() { level_ = std::min(level_ + 1, 0); }
    void hide() { level_ -= 1; }
    int level() const { return level_; }
    bool visible() const { return level_ == 0; }

private:
    int level_ = -1;
};

}  // namespace platform
