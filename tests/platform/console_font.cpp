// A small reader of the gzip-compressed PSF1 console font and its Unicode table.
#include "console_font.h"

#include <zlib.h>

#include <map>
#include <vector>

namespace fonttest {

namespace {

// Keeps the whole unpacked file, since glyphOf maps a character to a glyph index and not to its
// bitmap. An empty map means the font could not be used, and lookups then find nothing.
struct ConsoleFont {
    std::vector<std::uint8_t> bytes;
    std::map<char32_t, int> glyphOf;
};

ConsoleFont load() {
    ConsoleFont font;
    gzFile file = gzopen(ConsoleFontPath, "rb");
    if (file == nullptr) {
        return font;
    }
    std::array<std::uint8_t, 4096> chunk{};
    for (;;) {
        const int got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got <= 0) {
            break;
        }
        font.bytes.insert(font.bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    gzclose(file);
    const auto& b = font.bytes;
    // The size test comes first so that the four header bytes can be read. The rest demand the
    // PSF1 magic, 8-row glyphs and the mode bit that announces a Unicode table.
    if (b.size() < 4 || b[0] != 0x36 || b[1] != 0x04 || b[3] != 8 || (b[2] & 0x02) == 0) {
        font.bytes.clear();
        return font;
    }
    const int glyphs = (b[2] & 0x01) != 0 ? 512 : 256;
    // The table follows the bitmaps: with 256 glyphs it starts at 4 + 256 * 8 = 2052.
    std::size_t at = 4 + static_cast<std::size_t>(glyphs) * 8;
    for (int glyph = 0; glyph < glyphs && at + 1 < b.size(); ++glyph) {
        bool sequence = false;
        while (at + 1 < b.size()) {
            const char32_t value = b[at] | (b[at + 1] << 8);
            at += 2;
            if (value == 0xFFFF) {
                break;
            }
            if (value == 0xFFFE) {
                // From this mark up to 0xFFFF come combinations of several characters, which stand
                // for no single one and are skipped.
                sequence = true;
            } else if (!sequence) {
                font.glyphOf.emplace(value, glyph);
            }
        }
    }
    return font;
}

}  // namespace

std::optional<std::array<std::uint8_t, 8>> consoleGlyph(char32_t character) {
    static const ConsoleFont font = load();
    const auto found = font.glyphOf.find(character);
    if (found == font.glyphOf.end()) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 8> rows{};
    for (std::size_t row = 0; row < 8; ++row) {
        // Stays in range because an index only enters the map from the table, which lies after all
        // the bitmaps.
        rows[row] = font.bytes[4 + static_cast<std::size_t>(found->second) * 8 + row];
    }
    return rows;
}

}  // namespace fonttest
