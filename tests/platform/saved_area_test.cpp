// Saving and restoring screen areas: buffer sizes, exact round trips, moves and clipping.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "machine_recorder.h"
#include "platform/surface.h"

namespace {

// A picture where nearly every pixel differs from its neighbours.
void paintBusyPicture() {
    platform::resetSurface();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // A step right adds 7 + y to the sum and a step down adds 3 + x, so side-by-side
            // pixels match only on rows where y % 16 is 9, and stacked ones only in columns where
            // x % 16 is 13.
            platform::setDrawColour((x * 7 + y * 3 + x * y) % 16);
            platform::drawLine(x, y, x, y);
        }
    }
}

// Must stay the same formula as in paintBusyPicture, because the tests take their expected colours
// from here. For (10, 20) it gives 70 + 60 + 200 = 330, and 330 % 16 = 10.
int busyColour(int x, int y) { return (x * 7 + y * 3 + x * y) % 16; }

// Both corners belong to the area, so (0,0)-(2,0) is three pixels wide.
struct SizeCase {
    int x1, y1, x2, y2;
    std::uint16_t bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SizeCase.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class AreaBytesTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AreaBytesTest, HoldsAHeaderAndTwoPixelsAByte) {
    const SizeCase c = GetParam();
    EXPECT_EQ(platform::areaBytes(c.x1, c.y1, c.x2, c.y2), c.bytes);
    // The corners swapped must give the same size, so callers need not order them.
    EXPECT_EQ(platform::areaBytes(c.x2, c.y2, c.x1, c.y1), c.bytes);
}

// A size is 4 header bytes plus, for each row, the width halved and rounded up. For
// (180,150)-(450,370) that is 271 by 221 pixels: 136 * 221 + 4 = 30060. The whole screen would
// need 320 * 480 + 4 = 153604, which 16 bits cannot hold, so 65535 is expected.
INSTANTIATE_TEST_SUITE_P(Sizes, AreaBytesTest,
                         ::testing::Values(SizeCase{0, 0, 0, 0, 5}, SizeCase{0, 0, 1, 0, 5}, SizeCase{0, 0, 2, 0, 6},
                                           SizeCase{0, 0, 155, 105, 8272}, SizeCase{180, 150, 450, 370, 30060},
                                           SizeCase{0, 0, 639, 479, 65535}));

class SavedAreaTest : public ::testing::Test {
protected:
    std::vector<std::uint8_t> save(int x1, int y1, int x2, int y2) {
        std::vector<std::uint8_t> buffer(platform::areaBytes(x1, y1, x2, y2));
        platform::saveArea(x1, y1, x2, y2, buffer);
        return buffer;
    }
};

TEST_F(SavedAreaTest, RestoringPutsBackExactlyWhatWasSaved) {
    paintBusyPicture();
    // An odd width, so that the half-used last byte of each row matters.
    const auto buffer = save(180, 150, 450, 370);
    // With the surface black, colours inside the area can only come from the buffer, and any pixel
    // painted outside it shows.
    platform::clearSurface();
    platform::restoreArea(180, 150, buffer);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 180 && x <= 450 && y >= 150 && y <= 370;
            ASSERT_EQ(platform::pixelAt(x, y), inside ? busyColour(x, y) : 0) << x << "," << y;
        }
    }
}

TEST_F(SavedAreaTest, RestoringReplacesWhateverCoversTheArea) {
    paintBusyPicture();
    const auto expected = machinetest::pictureNow();
    const auto buffer = save(0, 0, 155, 105);
    // The patterned bar covers the same corners as the saved area, so restoring has to overwrite
    // the old pixels, black ones included, and not merge with them.
    platform::setFill({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 12);
    platform::fillBar(0, 0, 155, 105);
    platform::restoreArea(0, 0, buffer);
    EXPECT_TRUE(machinetest::pictureNow() == expected);
}

TEST_F(SavedAreaTest, RestoringElsewhereMovesTheArea) {
    paintBusyPicture();
    // Five by three pixels, moved from an even column to an odd one, so pixels that shared a byte
    // no longer start on an even column.
    const auto buffer = save(10, 20, 14, 22);
    platform::clearSurface();
    platform::restoreArea(101, 201, buffer);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(platform::pixelAt(101 + x, 201 + y), busyColour(10 + x, 20 + y));
        }
    }
    // The first column right of the copy (101 + 5) and the first row below it (201 + 3) must stay
    // black.
    EXPECT_EQ(platform::pixelAt(106, 201), 0);
    EXPECT_EQ(platform::pixelAt(101, 204), 0);
}

TEST_F(SavedAreaTest, RestoringAtTheEdgeClipsWithoutWrappingRound) {
    paintBusyPicture();
    const auto buffer = save(0, 0, 19, 19);
    platform::clearSurface();
    // Only the top left 10 by 10 pixels of the 20 by 20 area fit between (630, 470) and the corner
    // (639, 479).
    platform::restoreArea(630, 470, buffer);
    for (int y = 460; y < 480; ++y) {
        for (int x = 620; x < 640; ++x) {
            const bool inside = x >= 630 && y >= 470;
            ASSERT_EQ(platform::pixelAt(x, y), inside ? busyColour(x - 630, y - 470) : 0) << x << "," << y;
        }
    }
    // A row carried on past x = 639 would come out at the left edge, in columns the loop above
    // does not visit.
    for (int y = 470; y < 480; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(platform::pixelAt(x, y), 0) << "wrapped to " << x << "," << y;
        }
    }
    // Buffer pixel (15, 15) lands on (0, 0) and the last one, (19, 19), on (4, 4), so (5, 5) is
    // already outside the copy.
    platform::restoreArea(-15, -15, buffer);
    EXPECT_EQ(platform::pixelAt(0, 0), busyColour(15, 15));
    EXPECT_EQ(platform::pixelAt(4, 4), busyColour(19, 19));
    EXPECT_EQ(platform::pixelAt(5, 5), 0);
}

TEST_F(SavedAreaTest, PixelsOffTheSurfaceAreSavedBlack) {
    paintBusyPicture();
    // Columns 635 to 639 and rows 475 to 479 are on the surface, the other five of each are not.
    // In the copy at (100, 100) the picture therefore ends at (104, 104).
    const auto buffer = save(635, 475, 644, 484);
    platform::clearSurface();
    platform::restoreArea(100, 100, buffer);
    EXPECT_EQ(platform::pixelAt(100, 100), busyColour(635, 475));
    EXPECT_EQ(platform::pixelAt(104, 104), busyColour(639, 479));
    EXPECT_EQ(platform::pixelAt(105, 100), 0);
    EXPECT_EQ(platform::pixelAt(100, 105), 0);
}

TEST_F(SavedAreaTest, BuffersTooSmallAreNeverOverrun) {
    paintBusyPicture();
    // The whole screen does not fit the 16-bit size: the area is kept empty.
    std::vector<std::uint8_t> whole(platform::areaBytes(0, 0, 639, 479) + 16, 0xEE);
    // The span leaves out the last 16 bytes, which keep 0xEE as a guard: a write past the given
    // size would change them.
    platform::saveArea(0, 0, 639, 479, std::span<std::uint8_t>(whole.data(), whole.size() - 16));
    for (std::size_t i = whole.size() - 16; i < whole.size(); ++i) {
        ASSERT_EQ(whole[i], 0xEE);
    }
    const auto before = machinetest::pictureNow();
    platform::clearSurface();
    platform::restoreArea(0, 0, std::span<const std::uint8_t>(whole.data(), whole.size() - 16));
    EXPECT_EQ(platform::pixelAt(320, 240), 0);

    // A buffer cut short is not read past its end.
    platform::resetSurface();
    auto buffer = save(0, 0, 9, 9);
    // Ten by ten pixels take 4 + 5 * 10 = 54 bytes; one less leaves the last row incomplete.
    buffer.resize(buffer.size() - 1);
    platform::restoreArea(0, 0, buffer);
    EXPECT_TRUE(machinetest::pictureNow() == std::vector<std::uint8_t>(before.size(), 0));
    // Three bytes cannot hold even the four-byte header, so saveArea must leave them all as they
    // were.
    std::vector<std::uint8_t> tiny(3, 0xEE);
    platform::saveArea(0, 0, 9, 9, tiny);
    EXPECT_EQ(tiny, std::vector<std::uint8_t>(3, 0xEE));
}

}  // namespace
