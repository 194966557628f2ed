// Turns a picture of the game's first screen into the few numbers that let the web page paint it
// before the program has even arrived: its size and the program's rule for placing it, its colours,
// and its pixels in reading order as runs of one colour, each written length * 16 + colour.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/picture_fit.h"
#include "platform/surface.h"
#include "read_picture.h"

namespace {

constexpr std::size_t MostColours = 16;

using Rgb = std::array<unsigned char, 3>;

// The picture as a JavaScript object literal; nothing when it has more colours than a run can name.
std::string posterText(const std::vector<Rgb>& pixels) {
    std::vector<Rgb> colours;
    std::string runs;
    long length = 0;
    std::size_t current = 0;
    auto endRun = [&] {
        if (length == 0) return;
        if (!runs.empty()) runs += ',';
        runs += std::to_string(length * 16 + static_cast<long>(current));
    };
    for (const Rgb& pixel : pixels) {
        auto found = std::find(colours.begin(), colours.end(), pixel);
        if (found == colours.end()) {
            if (colours.size() == MostColours) return {};
            colours.push_back(pixel);
            found = colours.end() - 1;
        }
        const auto colour = static_cast<std::size_t>(found - colours.begin());
        if (colour != current || length == 0) {
            endRun();
            current = colour;
            length = 0;
        }
        ++length;
    }
    endRun();
    // The picture's size and the share that decides between whole screen pixels and the largest
    // picture, as the program itself places it.
    std::string text = "{width:" + std::to_string(platform::SurfaceWidth) +
                       ",height:" + std::to_string(platform::SurfaceHeight) +
                       ",wholePixelShare:" + std::to_string(platform::WholePixelShare) + ",colours:[";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) text += ',';
        text += '[';
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (channel > 0) text += ',';
            text += std::to_string(colours[i][channel]);
        }
        text += ']';
    }
    return text + "],runs:[" + runs + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_poster PICTURE.png POSTER.js\n");
        return 2;
    }
    std::vector<Rgb> pixels;
    if (!tools::readPicture(argv[1], PNG_FORMAT_RGB, pixels)) {
        std::fprintf(stderr, "make_poster: %s is not a 640x480 PNG picture\n", argv[1]);
        return 1;
    }
    const std::string text = posterText(pixels);
    if (text.empty()) {
        std::fprintf(stderr, "make_poster: %s has more than %zu colours\n", argv[1], MostColours);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fputs(text.c_str(), out) < 0 || std::fclose(out) != 0) {
        std::fprintf(stderr, "make_poster: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
