// Paints the picture of colour numbers into 32-bit window pixels, scaled without blur, bars black.
#pragma once

#include <array>
#include <cstdint>

#include "platform/sdl/picture_view.h"

namespace sdl {

// `colours` holds the window's pixel value for each colour number; colours[0] also paints the bars.
// `pitch` is the length of one destination row in pixels.
void scalePicture(const std::uint8_t* picture, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* destination, int destWidth, int destHeight, int pitch,
                  const PictureView& view);

}  // namespace sdl
