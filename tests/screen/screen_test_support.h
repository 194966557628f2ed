// Shared helpers of the screen tests: code run on the scripted machine, pictures read back from it.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "tests/support/scratch_folder.h"

namespace screentest {

struct Area {
    int x1, y1, x2, y2;
};
using Pixels = std::vector<int>;

// Runs `body` on a fresh scripted machine whose surface is open; answers the run's status.
// The picture and the cursor level it ends with are kept for the checks below.
int onScreen(std::string_view script, const std::function<void()>& body);
inline int onScreen(const std::function<void()>& body) { return onScreen("", body); }

// What the last onScreen run left: a pixel, an area row after row, the colours of an area.
int px(int x, int y);
Pixels grab(const Area& area);
std::set<int> coloursIn(const Area& area);
int shownCursorLevel();

// The box covered by a text of `length` characters written at (x, y).
Area textArea(int x, int y, std::size_t length);
// What `text` in `colour` looks like at (x, y) over a solid `background`; a run of its own
// that leaves what the last onScreen run showed alone.
// Only columns up to maxX are kept, for texts that run on past a dialog's body.
Pixels textPicture(int x, int y, std::string_view text, int colour, int background, int maxX = 639);
// The pixels of the text box at (x, y) left by the last onScreen run, columns up to maxX.
Pixels textBox(int x, int y, std::size_t length, int maxX = 639);
// The colour the blue halftone gives pixel (x, y).
int halftoneBlue(int x, int y);

struct HolePlace {
    int number;
    int x;
    int y;
    int occupant = EmptyHole;
};
// A board whose listed holes stand where given; every other hole lies far off the screen.
Board boardWith(std::initializer_list<HolePlace> places);

// A fresh directory made current for the lifetime of the object; the old one comes back after.
class CurrentDirectory : public testsupport::CurrentFolder {
public:
    CurrentDirectory() : testsupport::CurrentFolder("screen") {}
    void makeFile(const std::string& name) const;
    void makeDirectory(const std::string& name) const;
};

}  // namespace screentest
