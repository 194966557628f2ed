// Pictures as PNG files: 640x480, 8-bit indexed, the 16-colour palette, and shots taken on time.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

namespace fs = std::filesystem;

// Draws on the platform's surface, has it saved as PNG and reads the file back with libpng to
// compare raw colour numbers. Pictures are saved either directly through headless::writePng or by
// shot commands in a script, which are taken as the virtual clock reaches them. The fixture gives
// each test a folder of its own and removes it afterwards. The read flag must be checked before
// the other fields mean anything.
struct PngFile {
    bool read = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<std::array<int, 3>> palette;
    std::vector<std::uint8_t> indices;
};

// Kept free of C++ objects with destructors: libpng leaves through longjmp on an error.
bool readPngFrom(std::FILE* file, PngFile& result) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass. An error in a later libpng call jumps back here with
    // another value, so the structs are freed on this path too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &result.width, &result.height, &result.bitDepth, &result.colourType, nullptr, nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            // The entries belong to info, which is destroyed before the return, so they are copied
            // out.
            result.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
        }
    }
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    // An 8-bit indexed row takes one byte per pixel, so 640x480 gives 307200 bytes; other formats
    // may give another size, which is why the bands test checks it before indexing.
    result.indices.resize(rowBytes * result.height);
    for (png_uint_32 y = 0; y < result.height; ++y) {
        png_read_row(png, result.indices.data() + y * rowBytes, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

PngFile readPng(const fs::path& path) {
    PngFile result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return result;
    }
    // The reader returns on an error as well, so the file is closed either way; fields filled
    // before the error keep their values.
    result.read = readPngFrom(file, result);
    std::fclose(file);
    return result;
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name keep tests running at the same time out of each
        // other's folder.
        directory_ = fs::temp_directory_path() / ("trizelle_platform_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    fs::path file(const std::string& name) const { return directory_ / name; }

    fs::path directory_;
};

// Colour n fills the columns 40n..40n+39; a white dot marks the top-left corner.
void paintColourBands() {
    platform::resetSurface();
    for (int colour = 0; colour < 16; ++colour) {
        // Eight pattern bytes of 0xFF make the fill solid. The bar includes its end column, so
        // colour 15 covers 600 to 639.
        platform::setFill({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, colour);
        platform::fillBar(colour * 40, 0, colour * 40 + 39, 479);
    }
    platform::setDrawColour(15);
    platform::drawLine(0, 0, 0, 0);
}

TEST_F(PictureFileTest, IsIndexedWithThePaletteAndEachPixelsColourNumber) {
    paintColourBands();
    headless::writePng(file("bands.png"));
    const PngFile png = readPng(file("bands.png"));
    ASSERT_TRUE(png.read);
    EXPECT_EQ(png.width, 640U);
    EXPECT_EQ(png.height, 480U);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    const std::vector<std::array<int, 3>> palette{
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
        {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    EXPECT_EQ(png.palette, palette);
    ASSERT_EQ(png.indices.size(), 640U * 480U);
    for (int y = 0; y < 480; y += 13) {
        for (int x = 0; x < 640; ++x) {
            // The dot is the one exception to the bands. It shows up a picture stored upside down,
            // which the bands alone would not.
            const int expected = (x == 0 && y == 0) ? 15 : x / 40;
            ASSERT_EQ(png.indices[static_cast<std::size_t>(y * 640 + x)], expected) << x << "," << y;
        }
    }
}

TEST_F(PictureFileTest, AFileThatCannotBeWrittenIsAnError) {
    EXPECT_THROW(headless::writePng(file("missing_folder/picture.png").string()), std::runtime_error);
}

// Samples the pixel at (100, 100). An unreadable file gives -1, which equals no colour number, so
// a missing shot fails the comparison.
int colourIn(const fs::path& path) {
    const PngFile png = readPng(path);
    return png.read ? png.indices[100 * 640 + 100] : -1;
}

TEST_F(PictureFileTest, ShotsShowWhatWasDrawnWhenTheClockReachedThem) {
    const std::string script = "shot " + file("start.png").string() + "\nwait 10\nshot " + file("ten.png").string() +
                               "\nwait 10\nshot " + file("twenty.png").string() + "\nwait 5\n";
    const auto paint = [](int colour) {
        platform::setFill({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, colour);
        platform::fillBar(0, 0, 639, 479);
    };
    const int status = headless::runScript(script, [&] {
        // The shot due at 0 waits until the program first lets the clock run, so this paint is
        // already in it.
        paint(4);
        while (headless::clockMs() < 5) {
            platform::mouseRead();
        }
        paint(2);
        // The read that answers at 10 takes the shot due then, before anything else is drawn.
        while (headless::clockMs() < 10) {
            platform::keyWaiting();
        }
        paint(9);
        // The pause crosses 20 ms, where the last shot is due, with colour 9 on the surface, and
        // goes on past the script's end at 25.
        platform::pauseMs(30);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(colourIn(file("start.png")), 4);
    EXPECT_EQ(colourIn(file("ten.png")), 2);
    EXPECT_EQ(colourIn(file("twenty.png")), 9);
}

TEST_F(PictureFileTest, ShotsDueAfterTheProgramEndedShowTheFinalPicture) {
    const std::string script = "wait 100\nshot " + file("late.png").string() + "\n";
    const int status = headless::runScript(script, [] {
        // One reading leaves the clock far short of 100 when the program ends. The late shot is
        // still taken, after the fill, and the status stays the program's own 1.
        platform::mouseRead();
        platform::setFill({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 6);
        platform::fillBar(0, 0, 639, 479);
        platform::endProgram(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(colourIn(file("late.png")), 6);
}

// A failed shot only leaves a message on standard error, where a direct writePng throws. Nothing
// is drawn in this run, so the second shot shows colour 0.
TEST_F(PictureFileTest, AShotThatCannotBeWrittenDoesNotStopTheRun) {
    const std::string script = "shot " + file("nowhere/x.png").string() + "\nshot " + file("ok.png").string() + "\nwait 5\n";
    ::testing::internal::CaptureStderr();
    const int status = headless::runScript(script, [] {
        for (;;) {
            platform::mouseRead();
        }
    });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_NE(errors.find("x.png"), std::string::npos);
    EXPECT_EQ(colourIn(file("ok.png")), 0);
}

}  // namespace
