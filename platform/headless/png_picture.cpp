// The picture written as an 8-bit indexed PNG, so each pixel's value is its colour number.
#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace headless {

namespace {

// Entry i is copied from the surface palette's entry i, so the bytes of the surface can go into
// the file unconverted.
constexpr std::array<png_color, 16> pngPalette() {
    std::array<png_color, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {platform::Palette[i].red, platform::Palette[i].green, platform::Palette[i].blue};
    }
    return colours;
}

constexpr std::array<png_color, 16> Palette = pngPalette();

// Kept free of C++ objects: libpng leaves through longjmp on an error.
bool writeRows(std::FILE* file, const std::uint8_t* pixels) {
    // With no handlers of its own, the call leaves libpng's default ones in place: an error is
    // printed to stderr, then control jumps to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp gives 0 when first reached and non-zero when a later libpng call fails, so it must
    // stand before png_init_io. Neither pointer changes between here and the final destroy call,
    // so both still hold their values after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, platform::SurfaceWidth, platform::SurfaceHeight, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, Palette.data(), static_cast<int>(Palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < platform::SurfaceHeight; ++y) {
        // One byte per pixel and no padding: row 2 starts at byte 1280.
        png_write_row(png, pixels + static_cast<std::size_t>(y) * platform::SurfaceWidth);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void writePng(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write the picture " + path + ": " + std::strerror(errno));
    }
    const bool written = writeRows(file, platform::surfacePixels());
    // The file is closed even when writing failed. Closing flushes the buffered bytes, so a full
    // disk may show only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        throw std::runtime_error("cannot write the picture " + path);
    }
}

}  // namespace headless
