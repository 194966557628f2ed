// Text in the 8x8 font: glyphs as the console font draws them, only set pixels painted, clipping.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console_font.h"
#include "platform/surface.h"

namespace {

// Draws text with platform::drawText and compares the surface, pixel by pixel, with the glyphs
// fonttest::consoleGlyph gives for the same characters. A glyph is read as eight rows of one byte,
// the highest bit being the leftmost pixel. The surface is shared by all the tests, so each one
// resets it before drawing. The cases pair a code page 437 byte, which is what drawText receives,
// with the Unicode character that looks up the expected shape. Solid has every bit set, so a bar
// filled with it is one plain colour.
constexpr platform::FillPattern Solid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct GlyphCase {
    std::uint8_t byte;
    char32_t character;  // what code page 437 shows for the byte
};

// The cast matters: a std::uint8_t sent to a stream comes out as a character, not a number.
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << "byte " << static_cast<int>(c.byte); }

class GlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTest, PaintsTheConsoleFontsGlyphOverTheBackground) {
    const GlyphCase c = GetParam();
    const auto glyph = fonttest::consoleGlyph(c.character);
    // Stops the test here when there is no glyph, because the loop below dereferences it.
    ASSERT_TRUE(glyph) << "the console font has no glyph for U+" << std::hex << static_cast<unsigned>(c.character);
    platform::resetSurface();
    platform::setFill(Solid, 7);
    // The bar reaches beyond the glyph cell, x 13 to 20 and y 5 to 12, on every side. Colour 7
    // behind it tells a pixel left alone from one painted black.
    platform::fillBar(0, 0, 40, 20);
    platform::setDrawColour(1);
    const int x = 13;
    const int y = 5;
    platform::drawText(x, y, std::string(1, static_cast<char>(c.byte)));
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Column 0 tests bit 7 and column 7 tests bit 0, so a row byte of 0x80 sets only the
            // leftmost pixel.
            const bool set = (((*glyph)[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
            ASSERT_EQ(platform::pixelAt(x + column, y + row), set ? 1 : 7) << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(platform::pixelAt(x + 8, y), 7);
    EXPECT_EQ(platform::pixelAt(x - 1, y + 3), 7);
}

// Covers bytes below 0x20, which code page 437 shows as pictures, and bytes from 0x80 up, which
// are negative where char is signed and so must not index a font table as they are.
INSTANTIATE_TEST_SUITE_P(CodePage437, GlyphTest,
                         ::testing::Values(GlyphCase{'A', U'A'}, GlyphCase{'g', U'g'}, GlyphCase{'?', U'?'},
                                           GlyphCase{0x82, U'\u00E9'}, GlyphCase{0x85, U'\u00E0'},
                                           GlyphCase{0x87, U'\u00E7'}, GlyphCase{0xC9, U'\u2554'},
                                           GlyphCase{0xB0, U'\u2591'}, GlyphCase{0xDB, U'\u2588'},
                                           GlyphCase{0x01, U'\u263A'}, GlyphCase{0x18, U'\u2191'},
                                           GlyphCase{0x7F, U'\u2302'}, GlyphCase{0xE1, U'\u00DF'}));

TEST(TextTest, GlyphsHaveSetPixelsAndBlankBytesPaintNothing) {
    platform::resetSurface();
    platform::setDrawColour(15);
    platform::drawText(0, 0, "A");
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            lit += platform::pixelAt(x, y) == 15 ? 1 : 0;
        }
    }
    // Guards against a font that draws nothing: a blank "A" would pass any test that only looks
    // for stray pixels.
    EXPECT_GT(lit, 10);
    platform::resetSurface();
    // The length is given because the literal starts with a zero byte; without it the string would
    // end there and be empty. The three bytes fill 24 columns.
    platform::drawText(0, 0, std::string("\0  ", 3));
    for (int x = 0; x < 24; ++x) {
        for (int y = 0; y < 8; ++y) {
            ASSERT_EQ(platform::pixelAt(x, y), 0);
        }
    }
}

TEST(TextTest, CharactersFollowEachOtherEightPixelsApart) {
    platform::resetSurface();
    platform::setDrawColour(14);
    platform::drawText(100, 50, "AB\x82");
    // ASSERT_EQ returns from this lambda only, so after a wrong pixel in one character the next
    // ones are still checked.
    const auto expected = [](int x, char32_t character) {
        const auto glyph = fonttest::consoleGlyph(character);
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const bool set = (((*glyph)[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
                ASSERT_EQ(platform::pixelAt(x + column, 50 + row), set ? 14 : 0);
            }
        }
    };
    expected(100, U'A');
    expected(108, U'B');
    expected(116, U'\u00E9');
}

TEST(TextTest, TextRunningOffTheSurfaceShowsItsVisiblePart) {
    const auto glyph = fonttest::consoleGlyph(U'\u2588');  // the full block shows every clipped column
    ASSERT_TRUE(glyph);
    platform::resetSurface();
    platform::setDrawColour(10);
    // The first block shows its top left 4 by 4 pixels; the second starts at x = 644, wholly off
    // the surface.
    platform::drawText(636, 476, "\xDB\xDB");
    for (int y = 470; y < 480; ++y) {
        for (int x = 630; x < 640; ++x) {
            // The position tests come first so that the glyph is indexed only with rows 0 to 3. At
            // x = 637 the shift is 7 - 1 = 6, the glyph's second column.
            const bool inside = x >= 636 && y >= 476 && ((*glyph)[static_cast<std::size_t>(y - 476)] >> (7 - (x - 636)) & 1) != 0;
            ASSERT_EQ(platform::pixelAt(x, y), inside ? 10 : 0) << x << "," << y;
        }
    }
    // Nothing wraps round to the start of the next rows.
    EXPECT_EQ(platform::pixelAt(0, 477), 0);
    // The four characters start at x = -20, -12, -4 and 4. Pixel (0, 0) thus belongs to the third
    // one, at column 4 and row 4, whose bit is 7 - 4 = 3, mask 0x08.
    platform::drawText(-20, -4, "\xDB\xDB\xDB\xDB");
    EXPECT_EQ(platform::pixelAt(0, 0), (*glyph)[4] & 0x08 ? 10 : 0);
}

}  // namespace

namespace {

// The console font has no glyph for these code page 437 characters, so the game shows them blank.
struct LackingCase {
    std::uint8_t byte;
    char32_t character;
};

class LackingGlyphTest : public ::testing::TestWithParam<LackingCase> {};

void PrintTo(const LackingCase& c, std::ostream* os) { *os << "byte " << static_cast<int>(c.byte); }

TEST_P(LackingGlyphTest, CharactersTheFontLacksPaintNothing) {
    // Checks the premise first: should the font gain this glyph, the case fails here with a clear
    // message and belongs in GlyphTest instead.
    ASSERT_FALSE(fonttest::consoleGlyph(GetParam().character)) << "the font has this glyph after all";
    platform::resetSurface();
    platform::setDrawColour(15);
    platform::drawText(0, 0, std::string(1, static_cast<char>(GetParam().byte)));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(platform::pixelAt(x, y), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePage437, LackingGlyphTest,
                         ::testing::Values(LackingCase{0x10, U'\u25BA'}, LackingCase{0x11, U'\u25C4'},
                                           LackingCase{0x9E, U'\u20A7'}, LackingCase{0xA9, U'\u2310'},
                                           LackingCase{0xEC, U'\u221E'}, LackingCase{0xEF, U'\u2229'},
                                           LackingCase{0xF0, U'\u2261'}));

}  // namespace
