// The daltonien palette keeps every pair of branches, and each branch against the black board and
// the white outlines, clearly apart under simulated colour-vision deficiencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/palette.h"
#include "screen/branch_palette.h"

namespace {

// Below this CIE Delta E 2000, two colours are taken as too close for one to be told from the
// other at a glance on a small square. 15 is well above what is seen side by side (about 2).
constexpr double ClearlyApart = 15.0;

struct Lab {
    double l, a, b;
};

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
const Matrix NormalSight{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix Protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix Tritanopia{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

struct Sight {
    const char* name;
    const Matrix* matrix;
};
const std::array<Sight, 4> Sights{{{"normal", &NormalSight},
                                   {"protanopia", &Protanopia},
                                   {"deuteranopia", &Deuteranopia},
                                   {"tritanopia", &Tritanopia}}};

double linear(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB through the simulation to CIELAB (D65).
Lab seen(int colour, const Matrix& m) {
    const platform::Rgb rgb = platform::Palette[static_cast<std::size_t>(colour)];
    const std::array<double, 3> in{linear(rgb.red), linear(rgb.green), linear(rgb.blue)};
    std::array<double, 3> s{};
    for (std::size_t i = 0; i < 3; ++i)
        s[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2]) / 0.95047;
    const double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
    const double z = (0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2]) / 1.08883;
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// CIEDE2000 as Sharma, Wu and Dalal (2005) write it out.
double deltaE2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cBar7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cBar7 / (cBar7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.l - p.l, dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lBar = (p.l + q.l) / 2, cBarP = (c1p + c2p) / 2;
    double hBar = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180) hBar = (h1 + h2) / 2;
        else if (h1 + h2 < 360) hBar = (h1 + h2 + 360) / 2;
        else hBar = (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hBar - 30)) + 0.24 * std::cos(radians(2 * hBar)) +
                     0.32 * std::cos(radians(3 * hBar + 6)) - 0.20 * std::cos(radians(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double cBarP7 = std::pow(cBarP, 7);
    const double rC = 2 * std::sqrt(cBarP7 / (cBarP7 + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * (lBar - 50) * (lBar - 50) / std::sqrt(20 + (lBar - 50) * (lBar - 50));
    const double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

// The least difference between two palette colours over every sight, and the sight it falls under.
struct Closest {
    double difference;
    std::string sight;
};
Closest closest(int first, int second) {
    Closest least{1e9, ""};
    for (const Sight& sight : Sights) {
        const double d = deltaE2000(seen(first, *sight.matrix), seen(second, *sight.matrix));
        if (d < least.difference) least = {d, sight.name};
    }
    return least;
}

// The smallest of every pair of the set and of each member against black and white.
Closest worstOf(const std::array<int, 6>& colours) {
    Closest worst{1e9, ""};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (const int other : {0, 15}) {
            const Closest c = closest(colours[i], other);
            if (c.difference < worst.difference) worst = c;
        }
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            const Closest c = closest(colours[i], colours[j]);
            if (c.difference < worst.difference) worst = c;
        }
    }
    return worst;
}

struct PublishedPair {
    Lab first, second;
    double deltaE;
};

// Test data of Sharma, Wu and Dalal (2005): the formula's awkward cases, hue wrap-round included.
TEST(ColourDifference, MatchesThePublishedTestPairs) {
    const PublishedPair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const PublishedPair& pair : pairs) {
        EXPECT_NEAR(deltaE2000(pair.first, pair.second), pair.deltaE, 1e-4);
        EXPECT_NEAR(deltaE2000(pair.second, pair.first), pair.deltaE, 1e-4);
    }
}

TEST(ColourDifference, TheSimulationsMergeWhatEachDeficiencyConfuses) {
    // Red and green are far apart to normal sight and close under deuteranopia; blue and green
    // blur under tritanopia far more than under normal sight.
    EXPECT_GT(deltaE2000(seen(12, NormalSight), seen(10, NormalSight)), 2 * deltaE2000(seen(12, Deuteranopia), seen(10, Deuteranopia)));
    EXPECT_GT(deltaE2000(seen(3, NormalSight), seen(2, NormalSight)), 2 * deltaE2000(seen(3, Tritanopia), seen(2, Tritanopia)));
}

TEST(DaltonienPalette, EveryBranchStaysClearlyApartUnderEverySight) {
    const Closest worst = worstOf(DaltonienBranchColours);
    EXPECT_GE(worst.difference, ClearlyApart) << "under " << worst.sight;
}

TEST(DaltonienPalette, TheStandardColoursWouldNotPass) {
    // The measure does find the colours that run together: the game's own set falls well short.
    const Closest worst = worstOf(StandardBranchColours);
    EXPECT_LT(worst.difference, ClearlyApart);
}

TEST(DaltonienPalette, SixDifferentColoursNoneOfThemTheBoardOrTheOutlines) {
    std::array<int, 6> sorted = DaltonienBranchColours;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const int colour : sorted) {
        EXPECT_GT(colour, 0);
        EXPECT_LT(colour, 15);
    }
}

TEST(DaltonienPalette, EachDigitReadsOnItsPiece) {
    for (std::int16_t branch = 1; branch <= 6; ++branch) {
        const std::optional<int> digit = branchDigitColour(BranchPalette::Daltonien, branch);
        ASSERT_TRUE(digit.has_value()) << "branch " << branch;
        const int piece = pieceColour(BranchPalette::Daltonien, branch);
        const Closest c = closest(piece, *digit);
        EXPECT_GE(c.difference, ClearlyApart) << "branch " << branch << " under " << c.sight;
        // The other of black and white would read worse.
        const int other = *digit == 0 ? 15 : 0;
        EXPECT_GE(c.difference, closest(piece, other).difference) << "branch " << branch;
    }
}

struct PaintCase {
    BranchPalette palette;
    std::int16_t occupant;
    int colour;
    bool digit;
};

TEST(BranchPalettes, PaintEachOccupant) {
    const PaintCase cases[] = {
        {BranchPalette::Standard, -1, 0, false}, {BranchPalette::Standard, 0, 0, false},
        {BranchPalette::Standard, 4, 4, false},  {BranchPalette::Standard, 6, 6, false},
        {BranchPalette::Daltonien, -1, 0, false}, {BranchPalette::Daltonien, 1, 13, true},
        {BranchPalette::Daltonien, 6, 8, true},  {BranchPalette::Daltonien, 9, 9, false},
    };
    for (const PaintCase& c : cases) {
        EXPECT_EQ(pieceColour(c.palette, c.occupant), c.colour) << c.occupant;
        EXPECT_EQ(branchDigitColour(c.palette, c.occupant).has_value(), c.digit) << c.occupant;
    }
}

TEST(BranchPalettes, NamedOnTheCommandLine) {
    EXPECT_EQ(branchPaletteNamed("standard"), BranchPalette::Standard);
    EXPECT_EQ(branchPaletteNamed("daltonien"), BranchPalette::Daltonien);
    EXPECT_EQ(branchPaletteNamed("Daltonien"), std::nullopt);
    EXPECT_EQ(branchPaletteNamed(""), std::nullopt);
}

}  // namespace
