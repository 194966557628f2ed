// Pictures are compared as colour numbers, so any RGB value outside the palette shows up as a fault.
#include "picture.h"

#include <png.h>

#include <array>

namespace desktop_test {

namespace {

// Turns window pixels and PNG shots into pictures of colour numbers, so that both can be compared
// number by number. A colour's number is its index in this table, and both readers look it up
// there. Reading a window goes through the geometry functions, which place the scaled picture and
// pick one window pixel for each picture pixel. Both readers return an empty picture on failure,
// which the comparison counts as wholly different from a full one.
constexpr std::array<Rgb, 16> Palette{{{0, 0, 0},
                                       {0, 0, 170},
                                       {0, 170, 0},
                                       {0, 170, 170},
                                       {170, 0, 0},
                                       {170, 0, 170},
                                       {170, 85, 0},
                                       {170, 170, 170},
                                       {85, 85, 85},
                                       {85, 85, 255},
                                       {85, 255, 85},
                                       {85, 255, 255},
                                       {255, 85, 85},
                                       {255, 85, 255},
                                       {255, 255, 85},
                                       {255, 255, 255}}};

}  // namespace

// Only an exact match counts: {170, 85, 0} gives 6, {170, 84, 0} gives NotInPalette.
int colourNumber(const Rgb& colour) {
    for (std::size_t i = 0; i < Palette.size(); ++i) {
        if (Palette[i].red == colour.red && Palette[i].green == colour.green && Palette[i].blue == colour.blue) {
            return static_cast<int>(i);
        }
    }
    return NotInPalette;
}

Picture readShot(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: 640 * 480 * 3 = 921600 bytes.
    image.format = PNG_FORMAT_RGB;
    if (image.width != PictureWidth || image.height != PictureHeight) {
        // The image still holds libpng's read state here; the failing libpng calls release it
        // themselves.
        png_image_free(&image);
        return {};
    }
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return {};
    }
    Picture picture(PictureWidth * PictureHeight);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = colourNumber({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
    }
    return picture;
}

Rect pictureArea(int windowWidth, int windowHeight) {
    Rect area;
    // Cross-multiplied to compare the aspects without rounding. A 1000x500 window is too wide,
    // since 480000 > 320000, so the height rules: 500 high, 500 * 640 / 480 = 666 wide, at x =
    // 167.
    if (static_cast<long long>(windowWidth) * PictureHeight <= static_cast<long long>(windowHeight) * PictureWidth) {
        area.width = windowWidth;
        area.height = windowWidth * PictureHeight / PictureWidth;
    } else {
        area.height = windowHeight;
        area.width = windowHeight * PictureWidth / PictureHeight;
    }
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

int windowColumn(const Rect& area, int pictureX) {
    // The middle of column x lies (2x + 1) / 1280 of the way across. With a width of 666, column 0
    // gives 0 and column 639 gives 665, so the offset stays inside the area.
    return area.x + static_cast<int>((2LL * pictureX + 1) * area.width / (2LL * PictureWidth));
}

int windowRow(const Rect& area, int pictureY) {
    return area.y + static_cast<int>((2LL * pictureY + 1) * area.height / (2LL * PictureHeight));
}

Picture pictureInWindow(XServer& display, const Rect& window) {
    const std::vector<Rgb> pixels = display.capture(window);
    if (pixels.size() != static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height)) {
        return {};
    }
    const Rect area = pictureArea(window.width, window.height);
    Picture picture(PictureWidth * PictureHeight);
    for (int y = 0; y < PictureHeight; ++y) {
        const int row = windowRow(area, y);
        for (int x = 0; x < PictureWidth; ++x) {
            picture[y * PictureWidth + x] = colourNumber(pixels[static_cast<std::size_t>(row) * window.width +
                                                                static_cast<std::size_t>(windowColumn(area, x))]);
        }
    }
    return picture;
}

Difference compare(const Picture& shown, const Picture& expected) {
    Difference difference;
    if (shown.size() != expected.size()) {
        difference.count = PictureWidth * PictureHeight;
        difference.firstOnes = "the pictures differ in size";
        return difference;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != expected[i]) {
            // Every difference is counted, but only the first five are described. Index 6450
            // becomes (50,10), since 6450 = 10 * 640 + 50.
            if (++difference.count <= 5) {
                difference.firstOnes += "(" + std::to_string(i % PictureWidth) + "," + std::to_string(i / PictureWidth) +
                                        ") shows " + std::to_string(shown[i]) + " instead of " +
                                        std::to_string(expected[i]) + "; ";
            }
        }
    }
    return difference;
}

}  // namespace desktop_test
