// Reads a PNG picture of the whole screen, 640x480, into pixels of the given libpng format
// (PNG_FORMAT_RGB for 3-byte pixels, PNG_FORMAT_RGBA for 4-byte ones).
#pragma once

#include <png.h>

#include <vector>

namespace tools {

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

template <typename Pixel>
bool readPicture(const char* path, png_uint_32 format, std::vector<Pixel>& pixels) {
    static_assert(sizeof(Pixel) == 3 || sizeof(Pixel) == 4);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = format;
    if (image.width != PictureWidth || image.height != PictureHeight || PNG_IMAGE_PIXEL_SIZE(format) != sizeof(Pixel)) {
        png_image_free(&image);
        return false;
    }
    pixels.resize(PictureWidth * PictureHeight);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

}  // namespace tools
