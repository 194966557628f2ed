// Screen areas kept in a heap buffer while a dialog or a game load covers them.
#include "control/game.h"
#include "platform/surface.h"

SavedArea::SavedArea(const ScreenRect& area)
    : area_(area), pixels_(platform::areaBytes(area.x1, area.y1, area.x2, area.y2)) {
    platform::saveArea(area_.x1, area_.y1, area_.x2, area_.y2, pixels_);
}

void SavedArea::restore() {
    platform::restoreArea(area_.x1, area_.y1, pixels_);
    pixels_.clear();
    pixels_.shrink_to_fit();
}
