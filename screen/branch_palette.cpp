// The colours of the branches under each palette, and the digit colour that reads on each.
#include "screen/branch_palette.h"

#include "screen/layout.h"

namespace {

// The daltonien palette's digits, branch by branch: white on red, magenta and dark grey.
constexpr std::array<int, 6> DaltonienDigitColours{Black, Black, Black, White, White, White};

bool isBranch(std::int16_t occupant) { return occupant >= 1 && occupant <= 6; }

}  // namespace

std::optional<BranchPalette> branchPaletteNamed(std::string_view name) {
    if (name == "standard") return BranchPalette::Standard;
    if (name == "daltonien") return BranchPalette::Daltonien;
    return std::nullopt;
}

// Occupants outside 1..6 come only from hand-made files: they keep the colour numbered as
// they are, as the game has always painted them.
int pieceColour(BranchPalette palette, std::int16_t occupant) {
    if (occupant < 1) return Black;
    if (palette == BranchPalette::Daltonien && isBranch(occupant))
        return DaltonienBranchColours[static_cast<std::size_t>(occupant - 1)];
    return occupant;
}

std::optional<int> branchDigitColour(BranchPalette palette, std::int16_t occupant) {
    if (palette != BranchPalette::Daltonien || !isBranch(occupant)) return std::nullopt;
    return DaltonienDigitColours[static_cast<std::size_t>(occupant - 1)];
}
