// Turns a picture of the game's first screen into the few numbers that let the web page paint it
// before the program has even arrived: its colours, and its pixels in reading order as runs of one
// colour, each written length * 16 + colour.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;
constexpr std::size_t MostColours = 16;

using Rgb = std::array<unsigned char, 3>;

bool readPicture(const char* path, std::vector<Rgb>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != PictureWidth || image.height != PictureHeight) {
        png_image_free(&image);
        return false;
    }
    pixels.resize(PictureWidth * PictureHeight);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// The picture as a JavaScript object literal; nothing when it has more colours than a run can name.
std::string posterText(const std::vector<Rgb>& pixels) {
    std::vector<Rgb> colours;
    std::string runs;
    long length = 0;
    std::size_t current = 0;
    auto endRun = [&] {
        if (length == 0) return;
        runs += (runs.empty() ? "" : ",") + std::to_string(length * 16 + static_cast<long>(current));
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
    std::string text = "{colours:[";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        text += (i > 0 ? ",[" : "[") + std::to_string(colours[i][0]) + "," + std::to_string(colours[i][1]) + "," +
                std::to_string(colours[i][2]) + "]";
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
    if (!readPicture(argv[1], pixels)) {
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
