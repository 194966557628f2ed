// The side list's panel in the desktop window: to the right of the picture, fitted with it as one,
// drawn in the picture's pixels and colours, and the line under a click.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/sdl/picture_view.h"

namespace sdl {

// Where the picture lies when the panel stands beside it: the two fitted as one, centred.
PictureView fitWithPanel(int windowWidth, int windowHeight);
// Where the panel lies, right of that picture and as high.
PictureView panelView(const PictureView& picture);
// The window's width for the same picture with the panel beside it (or without it, `shown` false).
int windowWidthFor(const PictureView& picture, int windowWidth, bool shown);

// Paints the panel's picture into its place of the window; the rest is left as it is.
void paintPanel(const std::array<std::uint32_t, 16>& colours, std::uint32_t* destination, int destWidth,
                int destHeight, int pitch, const PictureView& panel);
// The side list's line under a window point, if the point is on the panel and a line is there.
std::optional<std::size_t> panelLineAt(const PictureView& panel, int windowX, int windowY);

}  // namespace sdl
