// A list of short text lines the program shows beside its picture, never over it, with one line set
// apart, and the line a person chose in it. The machine shows plain lines and knows nothing of
// what they say; a machine without room for them keeps them for its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SideList {
    bool shown = false;
    std::vector<std::string> lines;  // UTF-8
    std::optional<std::size_t> marked;
};

// Shows the lines beside the picture, `marked` set apart; replaces what was shown.
void showSideList(std::vector<std::string> lines, std::optional<std::size_t> marked);
// Takes the list away, and forgets a choice not yet taken.
void hideSideList();
const SideList& sideList();
// The line a person chose since the last time this was asked, if any.
std::optional<std::size_t> takeSideListChoice();
// For the backends: a person chose this line of the list shown; a line it lacks is no choice.
void chooseSideListLine(std::size_t index);
// For the backends: grows by one with every change of the list, so that they show it anew.
std::uint64_t sideListGeneration();

// The panel a backend draws the list in, of the picture's own pixels and 16 colours: beside the
// 640x480 picture, as high as it.
constexpr int SidePanelWidth = 200;
constexpr int SidePanelHeight = 480;
constexpr int SidePanelLineHeight = 10;
// The panel's picture, one colour number a pixel, row after row: every line in the 8x8 font, the
// marked one on a bar of its own; when the lines do not fit, those around the marked one (the
// last ones when none is).
std::vector<std::uint8_t> sidePanelPicture(const SideList& list);
// The line drawn at row `y` of that picture, if any.
std::optional<std::size_t> sidePanelLineAt(const SideList& list, int y);

}  // namespace platform
