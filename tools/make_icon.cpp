// Turns a picture of a game in progress into the game's icon: the board alone, square, small.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "read_picture.h"

namespace {

using tools::PictureHeight;
using tools::PictureWidth;
// The desktop's size; the web page asks for others. A size that divides the picture's width has
// every icon pixel average a square of picture pixels of one size; any other size has squares of
// two neighbouring sizes.
constexpr int DesktopIconSize = 128;
// A maskable icon is cut to a shape of the launcher's: the star keeps to the middle that every
// shape leaves (four fifths of the side, as a circle), on the game's black.
constexpr int MaskableStarPercent = 70;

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
    std::vector<Rgba> icon(static_cast<std::size_t>(iconSize * iconSize));
    const auto edge = [&](int i) { return i * side / iconSize; };
    for (int iy = 0; iy < iconSize; ++iy) {
        for (int ix = 0; ix < iconSize; ++ix) {
            unsigned r = 0, g = 0, b = 0, lit = 0;
            for (int sy = edge(iy); sy < edge(iy + 1); ++sy) {
                for (int x = edge(ix); x < edge(ix + 1); ++x) {
                    const int y = sy - top;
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

// The icon centred on an opaque black square of `side`, for a launcher that cuts it to its shape.
std::vector<Rgba> onBlackSquare(const std::vector<Rgba>& icon, int iconSize, int side) {
    std::vector<Rgba> square(static_cast<std::size_t>(side * side), Rgba{0, 0, 0, 255});
    const int offset = (side - iconSize) / 2;
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x) {
            const Rgba& p = icon[static_cast<std::size_t>(y * iconSize + x)];
            if (p.a != 0) square[static_cast<std::size_t>((y + offset) * side + x + offset)] = p;
        }
    return square;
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
    const int iconSize = argc >= 4 ? std::atoi(argv[3]) : DesktopIconSize;
    const bool maskable = argc == 5 && std::string_view(argv[4]) == "maskable";
    if (argc < 3 || argc > 5 || (argc == 5 && !maskable) || iconSize <= 0 || iconSize > PictureWidth) {
        std::fprintf(stderr, "usage: make_icon PICTURE.png ICON.png [SIZE [maskable]]   (SIZE 1 to %d; default %d)\n",
                     PictureWidth, DesktopIconSize);
        return 2;
    }
    std::vector<Rgba> pixels;
    if (!tools::readPicture(argv[1], PNG_FORMAT_RGBA, pixels)) {
        std::fprintf(stderr, "make_icon: %s is not a 640x480 PNG picture\n", argv[1]);
        return 1;
    }
    keepBoardOnly(pixels);
    const int starSize = maskable ? iconSize * MaskableStarPercent / 100 : iconSize;
    std::vector<Rgba> icon = shrinkToIcon(pixels, starSize);
    fillStar(icon, starSize);
    if (maskable) icon = onBlackSquare(icon, starSize, iconSize);
    if (!writeIcon(argv[2], icon, iconSize)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
