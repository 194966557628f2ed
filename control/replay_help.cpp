// The replay's help line cut into the areas of its words, each the command that word names.
#include "control/replay_help.h"

#include <iterator>
#include <vector>

namespace {

constexpr int LetterSize = 8;

}  // namespace

std::vector<ReplayHelpArea> replayHelpAreas(std::string_view help, int x, int y) {
    // Each word's command, and the arrows' word split into its two letters.
    using enum ReplayCommand;
    std::vector<ReplayHelpArea> areas;
    auto add = [&](std::size_t from, std::size_t to, ReplayCommand command) {
        const int left = x + static_cast<int>(from) * LetterSize;
        areas.push_back({{left, y, x + static_cast<int>(to) * LetterSize - 1, y + LetterSize - 1}, command});
    };
    constexpr ReplayCommand Words[] = {PlayOrStop, Back, ToStart, ToEnd, PlayOn};
    std::size_t word = 0, at = 0;
    while (at < help.size() && word < std::size(Words)) {
        std::size_t end = help.find(' ', at);
        if (end == std::string_view::npos) end = help.size();
        if (Words[word] == Back && end - at == 2) {
            add(at, at + 1, Back);
            add(at + 1, end, Forward);
        } else if (end > at) {
            add(at, end, Words[word]);
        }
        ++word;
        at = end + 1;
    }
    return areas;
}

std::optional<ReplayCommand> replayCommandAt(const std::vector<ReplayHelpArea>& areas, int x, int y) {
    for (const ReplayHelpArea& area : areas)
        if (contains(area.area, x, y)) return area.command;
    return std::nullopt;
}
