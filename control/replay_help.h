// The replay's one-line help as a row of buttons: each command's word, drawn in the name line, is
// an area a left click there presses, for a person who plays with the mouse alone.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "screen/layout.h"

// The help's commands in the order of its words; the second word is two arrows, one each way.
enum class ReplayCommand { PlayOrStop, Back, Forward, ToStart, ToEnd, PlayOn };

struct ReplayHelpArea {
    ScreenRect area;
    ReplayCommand command;
};

// The areas of `help` (code page 437, as drawn) written from (x, y) in the 8 by 8 letters.
std::vector<ReplayHelpArea> replayHelpAreas(std::string_view help, int x, int y);
// The command whose area holds (x, y); nothing between the words.
std::optional<ReplayCommand> replayCommandAt(const std::vector<ReplayHelpArea>& areas, int x, int y);
