// A game file holds the header, the current player, the count and names, three more lines, then the holes.
#include "template_board.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop_test {

std::vector<TemplateHole> readTemplateHoles(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    if (lines.size() < 3) {
        return {};
    }
    const int players = std::atoi(lines[2].c_str());
    const std::size_t firstHole = 6 + static_cast<std::size_t>(players);
    if (lines.size() < firstHole + 121) {
        return {};
    }
    std::vector<TemplateHole> holes(122);
    for (int i = 1; i <= 121; ++i) {
        std::istringstream values(lines[firstHole + static_cast<std::size_t>(i) - 1]);
        TemplateHole& hole = holes[static_cast<std::size_t>(i)];
        values >> hole.x >> hole.y;
        for (int& link : hole.links) {
            values >> link;
        }
        values >> hole.occupant;
        if (!values) {
            return {};
        }
    }
    return holes;
}

TemplateStep firstPlayersStep() {
    const std::vector<TemplateHole> holes = readTemplateHoles(TRIZELLE_TEMPLATE);
    if (holes.size() != 122u) {
        return {};
    }
    // Player 1 of a two-player game moves branches 1, 2 and 3.
    const Step step = firstStep(holes, {1, 2, 3});
    if (step.from == 0) {
        return {};
    }
    return {step.from, step.to, holes[static_cast<std::size_t>(step.from)], holes[static_cast<std::size_t>(step.to)]};
}

Step firstStep(const std::vector<TemplateHole>& holes, const std::vector<int>& branches) {
    for (int from = 1; from < static_cast<int>(holes.size()); ++from) {
        const TemplateHole& hole = holes[static_cast<std::size_t>(from)];
        if (std::find(branches.begin(), branches.end(), hole.occupant) == branches.end()) {
            continue;
        }
        for (const int to : hole.links) {
            if (to >= 1 && to <= 121 && holes[static_cast<std::size_t>(to)].occupant == -1) {
                return {from, to};
            }
        }
    }
    return {};
}

}  // namespace desktop_test
