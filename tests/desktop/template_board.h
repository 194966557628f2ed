// The holes of the template game file, read the way the game reads them, to aim real clicks.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace desktop_test {

struct TemplateHole {
    int x = 0;
    int y = 0;
    std::array<int, 6> links{};
    int occupant = -1;
};

// Holes 1..121 at indices 1..121; empty when the file is not a game file with 121 holes.
std::vector<TemplateHole> readTemplateHoles(const std::filesystem::path& path);

struct Step {
    int from = 0;
    int to = 0;
};

// The first hole holding a piece of one of `branches` with an empty neighbour, and that neighbour.
Step firstStep(const std::vector<TemplateHole>& holes, const std::vector<int>& branches);

// The first step the first player of a two-player game can make on the built template: the hole
// numbers and the holes themselves; `from` is 0 when there is none (or no template).
struct TemplateStep {
    int from = 0;
    int to = 0;
    TemplateHole fromHole;
    TemplateHole toHole;
};
TemplateStep firstPlayersStep();

}  // namespace desktop_test
