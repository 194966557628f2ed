// Shared helpers of the screen tests: code run on the scripted machine, pictures read back from it.
#include "screen_test_support.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/layout.h"

namespace screentest {

namespace {

// Runs test code on a scripted machine and turns what it drew into values the tests can compare.
// onScreen copies the final picture and cursor level into two shared variables, and px, grab,
// coloursIn and textBox read only the copied picture, so they describe the latest onScreen run.
// textPicture makes its own run and reads the machine directly, which leaves the copy as it was.
std::vector<int> shownPixels(platform::SurfaceWidth * platform::SurfaceHeight, 0);
int shownLevel = 0;

int runOpen(std::string_view script, const std::function<void()>& body) {
    return headless::runScript(script, [&] {
        if (platform::openSurface() != 0) throw std::runtime_error("surface did not open");
        body();
    });
}

}  // namespace

int onScreen(std::string_view script, const std::function<void()>& body) {
    const int status = runOpen(script, body);
    // Copying after the run means that the picture is also kept when the script ends before body
    // returns.
    for (int y = 0; y < platform::SurfaceHeight; ++y)
        for (int x = 0; x < platform::SurfaceWidth; ++x)
            shownPixels[static_cast<std::size_t>(y * platform::SurfaceWidth + x)] = headless::pixel(x, y);
    shownLevel = headless::cursorLevel();
    return status;
}

int px(int x, int y) {
    // Coordinates off the surface give -1, so an area that reaches outside keeps its size.
    if (x < 0 || y < 0 || x >= platform::SurfaceWidth || y >= platform::SurfaceHeight) return -1;
    return shownPixels[static_cast<std::size_t>(y * platform::SurfaceWidth + x)];
}

int shownCursorLevel() { return shownLevel; }

Pixels grab(const Area& area) {
    Pixels out;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) out.push_back(px(x, y));
    return out;
}

std::set<int> coloursIn(const Area& area) {
    const Pixels p = grab(area);
    return {p.begin(), p.end()};
}

Area textArea(int x, int y, std::size_t length) {
    // Characters are 8 by 8 pixels and both ends count: one character at x = 221 covers 221 to
    // 228, and length 0 gives an empty area.
    return {x, y, x + 8 * static_cast<int>(length) - 1, y + 7};
}

Pixels textBox(int x, int y, std::size_t length, int maxX) {
    Area area = textArea(x, y, length);
    area.x2 = std::min(area.x2, maxX);
    return grab(area);
}

Pixels textPicture(int x, int y, std::string_view text, int colour, int background, int maxX) {
    Area area = textArea(x, y, text.size());
    runOpen("", [&] {
        platform::setFill(SolidPattern, background);
        platform::fillBar(area.x1, area.y1, area.x2, area.y2);
        platform::setDrawColour(colour);
        platform::drawText(x, y, text);
    });
    area.x2 = std::min(area.x2, maxX);
    Pixels out;
    for (int row = area.y1; row <= area.y2; ++row)
        for (int column = area.x1; column <= area.x2; ++column) out.push_back(headless::pixel(column, row));
    return out;
}

int halftoneBlue(int x, int y) {
    const int bits = HalftonePattern[static_cast<std::size_t>(y % 8)];
    // The leftmost of eight pixels is the top bit. At x = 180, x % 8 is 4, so the shift is 3.
    return (bits >> (7 - x % 8)) & 1 ? Blue : Black;
}

Board boardWith(std::initializer_list<HolePlace> places) {
    Board board{};
    // The far position goes to every hole first; listed holes then overwrite it, and for a number
    // listed twice the last entry counts.
    for (Hole& h : board) {
        h.x = -1000;
        h.y = -1000;
    }
    for (const HolePlace& p : places) {
        board[p.number].x = static_cast<std::int16_t>(p.x);
        board[p.number].y = static_cast<std::int16_t>(p.y);
        board[p.number].occupant = static_cast<std::int16_t>(p.occupant);
    }
    return board;
}

void CurrentDirectory::makeFile(const std::string& name) const {
    std::ofstream(path() / name) << "x";
}

void CurrentDirectory::makeDirectory(const std::string& name) const {
    // Parent folders are made as needed and an existing folder is accepted.
    std::filesystem::create_directories(path() / name);
}

}  // namespace screentest
