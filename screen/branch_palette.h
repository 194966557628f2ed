// The colours the pieces of the six branches are painted in, and the digit a piece may carry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class BranchPalette {
    Standard,   // each branch in the colour numbered as it is: blue, green, cyan, red, magenta, brown
    Daltonien,  // six colours that stay apart under every common colour-vision deficiency, with digits
};

// The colour of branch 1..6 under each palette. The daltonien set is the six of the sixteen
// colours that keep the widest least distance (CIE Delta E 2000) from each other, from the
// black board and from the white outlines, under simulated protanopia, deuteranopia and
// tritanopia as under normal sight.
inline constexpr std::array<int, 6> StandardBranchColours{1, 2, 3, 4, 5, 6};
inline constexpr std::array<int, 6> DaltonienBranchColours{13, 10, 7, 4, 5, 8};

// The palette named on the command line ("standard" or "daltonien"); none for another word.
std::optional<BranchPalette> branchPaletteNamed(std::string_view name);

// The colour a square is painted in for this occupant: its branch's colour, black when empty.
int pieceColour(BranchPalette palette, std::int16_t occupant);
// The colour of the branch digit drawn on a piece, none when the palette draws no digits: black
// on the light colours, white on the dark ones, whichever stands further from the piece.
std::optional<int> branchDigitColour(BranchPalette palette, std::int16_t occupant);
