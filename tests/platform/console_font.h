// Reads glyphs straight from the VGA console font file, to check the game's font against it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fonttest {

constexpr const char* ConsoleFontPath = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

// The 8 rows of the glyph the font lists for `character`, or nothing when it has none.
std::optional<std::array<std::uint8_t, 8>> consoleGlyph(char32_t character);

}  // namespace fonttest
