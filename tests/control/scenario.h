// Helpers for playing whole games on the scripted machine: a game folder holding the template,
// game files built from the template's geometry, and looks at the picture the game left.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hole_square.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/template_file.h"

namespace scenario {

// One hole line of a game file: x, y, the six links, occupant.
struct HoleLine {
    int x = 0, y = 0;
    std::array<int, 6> links{};  // upRight, upLeft, right, left, downRight, downLeft
    int occupant = -1;
};

// A game file's contents, written in the game's CR LF format.
struct GameFile {
    std::string header = "*Ne pas modifier*";  // a game of other rules names them after it
    int currentPlayer = 1;
    int playerCount = 2;
    std::vector<std::string> names;
    int turnState = 1;
    std::vector<int> finished;
    int winner = 0;
    std::vector<HoleLine> holes;  // holes 1..121 at indices 0..120

    // The template as shipped, read by the tests' own reader; its holes as on `board`.
    static GameFile templateFile(const Board& board = testsupport::templateBoard());

    HoleLine& hole(int n) { return holes.at(static_cast<std::size_t>(n - 1)); }
    const HoleLine& hole(int n) const { return holes.at(static_cast<std::size_t>(n - 1)); }
    // The hole whose square's top-left corner is (x, y), 0 when none.
    int holeAtCorner(int x, int y) const;
    // The hole one lattice step away in direction d (0..5 as in links), 0 when none.
    int neighbour(int n, int d) const;
    void movePiece(int from, int to);
    std::string text() const;
    void writeTo(const std::filesystem::path& path) const;
};

using testsupport::readFile;
using testsupport::templatePath;

// A temporary current directory holding the template; the old one comes back at the end.
class GameFolder : public testsupport::CurrentFolder {
public:
    GameFolder();
};

// Runs the program in-process on the script with these arguments (argv[0] is added); the status.
int play(const std::string& script, const std::vector<std::string>& arguments = {});

// A copy of the picture as the last run left it.
struct Picture {
    std::vector<std::uint8_t> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * 640 + x)]; }
    bool sameIn(const Picture& other, int x1, int y1, int x2, int y2) const;
    bool allIn(int colour, int x1, int y1, int x2, int y2) const;
    bool anyIn(int colour, int x1, int y1, int x2, int y2) const;
};
Picture capture();
// What `text` alone looks like at (x, y) in `colour` on a black picture (drawn by the game's own font).
Picture textAlone(int x, int y, const std::string& text, int colour);

// The name line (400,25) shows exactly `name` in white.
bool nameLineShows(const Picture& picture, const std::string& name);
// The victory line (400,50) shows exactly "Victoire de " and `name` in white.
bool victoryLineShows(const Picture& picture, const std::string& name);

// Script lines.
std::string holeClick(int hole, int buttons = 1);
std::string menuClick(int k, int buttons = 1);
// "Nouvelle partie" at the main menu, two players named as given, both setup clicks.
std::string newTwoPlayerGame(const std::string& first, const std::string& second);
// "Charger" at the main menu (or in a game, the same clicks) with the name typed and confirmed.
std::string loadGameNamed(const std::string& name);

// The menu button k is drawn pressed (black frame) or released (white frame).
bool buttonPressed(const Picture& picture, int k);
bool buttonReleased(const Picture& picture, int k);
// The hole's square shows colour c.
// The pixel a click on the hole aims at, the middle of its square.
platform::Point holeMiddle(const GameFile& board, int hole);
int squareColour(const Picture& picture, const GameFile& board, int hole);
// The selection ring around the hole: its rightmost point.
int ringColour(const Picture& picture, const GameFile& board, int hole);

}  // namespace scenario
