// Turns a picture of a game in progress into the game's icon: the board alone, square, small.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "read_picture.h"

namespace {

using tools::PictureHeight;
using tools::PictureWidth;
// The desktop's size; the web page asks for others. Each divides the picture's width, so every
// icon pixel averages a whole square of picture pixels.
constexpr int DesktopIconSize = 128;

struct Rgba {
    unsigned char r, g, b, a;
};

// Everything but the board (the menu panel, the name and victory lines) is painted black.
void keepBoardOnly(std::vector<Rgba>& pixels) {
    auto blacken = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) pixels[y * PictureWidth + x] = {0, 0, 0, 255};
    };
    blacken(0, 0, 155, 105);
    blacken(400, 25, PictureWidth - 1, 57);
}

// The picture is centred on a black square canvas and averaged down, so the star keeps its shape.
std::vector<Rgba> shrinkToIcon(const std::vector<Rgba>& pixels, int iconSize) {
    constexpr int side = PictureWidth;
    constexpr int top = (side - PictureHeight) / 2;
    const int block = side / iconSize;
    std::vector<Rgba> icon(static_cast<std::size_t>(iconSize * iconSize));
    for (int iy = 0; iy < iconSize; ++iy) {
        for (int ix = 0; ix < iconSize; ++ix) {
            unsigned r = 0, g = 0, b = 0, lit = 0;
            for (int dy = 0; dy < block; ++dy) {
                for (int dx = 0; dx < block; ++dx) {
                    const int y = iy * block + dy - top;
                    const int x = ix * block + dx;
                    if (y < 0 || y >= PictureHeight) continue;
                    const Rgba& p = pixels[y * PictureWidth + x];
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    if (p.r || p.g || p.b) ++lit;
                }
            }
            // The lit pixels' average keeps the pieces' colours; black around the star is transparent,
            // so the icon sits on any desktop background.
            const unsigned n = lit == 0 ? 1 : lit;
            icon[static_cast<std::size_t>(iy * iconSize + ix)] = {static_cast<unsigned char>(r / n), static_cast<unsigned char>(g / n),
                                        static_cast<unsigned char>(b / n),
                                        static_cast<unsigned char>(lit == 0 ? 0 : 255)};
        }
    }
    return icon;
}

// The black inside the star is made opaque, row by row between its outermost lit pixels, so that
// the white rings of the empty holes stay visible on a light desktop. The star is convex along every
// row, so this fills the star and nothing else.
void fillStar(std::vector<Rgba>& icon, int iconSize) {
    for (int y = 0; y < iconSize; ++y) {
        Rgba* row = &icon[static_cast<std::size_t>(y * iconSize)];
        int left = 0;
        int right = iconSize - 1;
        while (left < iconSize && row[left].a == 0) ++left;
        while (right > left && row[right].a == 0) --right;
        for (int x = left; x <= right && left < iconSize; ++x)
            if (row[x].a == 0) row[x] = {0, 0, 0, 255};
    }
}

bool writeIcon(const char* path, const std::vector<Rgba>& icon, int iconSize) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(iconSize);
    image.height = static_cast<png_uint_32>(iconSize);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, icon.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int iconSize = argc == 4 ? std::atoi(argv[3]) : DesktopIconSize;
    if (argc < 3 || argc > 4 || iconSize <= 0 || PictureWidth % iconSize != 0) {
        std::fprintf(stderr, "usage: make_icon PICTURE.png ICON.png [SIZE]   (SIZE divides %d; default %d)\n",
                     PictureWidth, DesktopIconSize);
        return 2;
    }
    std::vector<Rgba> pixels;
    if (!tools::readPicture(argv[1], PNG_FORMAT_RGBA, pixels)) {
        std::fprintf(stderr, "make_icon: %s is not a 640x480 PNG picture\n", argv[1]);
        return 1;
    }
    keepBoardOnly(pixels);
    std::vector<Rgba> icon = shrinkToIcon(pixels, iconSize);
    fillStar(icon, iconSize);
    if (!writeIcon(argv[2], icon, iconSize)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
