// The hole a tap on the board goes to.
#include "platform/web/nearest_hole.h"

#include <cstdint>
#include <limits>

namespace web {

namespace {

std::int64_t squaredDistance(platform::Point a, platform::Point b) {
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

std::optional<platform::Point> nearestHole(platform::Point lifted, std::span<const platform::Point> middles) {
    std::int64_t spacing = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < middles.size(); ++i) {
        for (std::size_t j = i + 1; j < middles.size(); ++j) {
            const std::int64_t apart = squaredDistance(middles[i], middles[j]);
            // Holes of a board not laid out yet all lie in one place: that is no spacing.
            if (apart > 0 && apart < spacing) spacing = apart;
        }
    }
    if (spacing == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    std::optional<platform::Point> nearest;
    std::int64_t best = 0;
    for (const platform::Point middle : middles) {
        const std::int64_t away = squaredDistance(lifted, middle);
        if (!nearest || away < best) {
            nearest = middle;
            best = away;
        }
    }
    // Within half the spacing: (2 d)^2 <= spacing^2.
    if (4 * best > spacing) return std::nullopt;
    return nearest;
}

}  // namespace web
