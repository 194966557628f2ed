// Helpers for playing whole games on the scripted machine.
#include "scenario.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "control/game.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"

namespace scenario {

namespace {

// Lattice offsets of the six links, in the record's order.
constexpr int StepX[6] = {25, -25, 50, -50, 25, -25};
// Entry d of both arrays belongs together: a step along a row moves x by 50, a step to the next
// row moves y by 28 and x by half of 50. So d = 0 is (25, -28), up and to the right, since y grows
// downwards.
constexpr int StepY[6] = {-28, -28, 0, 0, 28, 28};

}  // namespace

// The turn fields come from the shipped file but the holes from `board`, so a caller can pass
// another position and keep the rest. Holes are numbered by the order in which the board yields
// them: the first one pushed is hole 1, because hole(n) reads index n - 1.
GameFile GameFile::templateFile(const Board& board) {
    const testsupport::TemplateFile& shipped = testsupport::shippedTemplate();
    GameFile file;
    file.currentPlayer = shipped.currentPlayer;
    file.playerCount = shipped.playerCount;
    file.names = shipped.names;
    file.turnState = shipped.turnState;
    file.finished = shipped.finished;
    file.winner = shipped.winner;
    for (const Hole& h : board)
        file.holes.push_back({h.x, h.y, {h.upRight, h.upLeft, h.right, h.left, h.downRight, h.downLeft}, h.occupant});
    return file;
}

// Only an exact corner matches, not a point inside the square. The index is raised by one to give
// a hole number, which leaves 0 free to mean none.
int GameFile::holeAtCorner(int x, int y) const {
    for (std::size_t i = 0; i < holes.size(); ++i)
        if (holes[i].x == x && holes[i].y == y) return static_cast<int>(i) + 1;
    return 0;
}

// The neighbour is found by geometry, not through the stored links: from a corner at (300, 200), d
// = 2 looks for a hole at (350, 200). d must be 0..5, as it indexes the step arrays directly. Test
// the result for 0 before passing it on, because hole(0) throws.
int GameFile::neighbour(int n, int d) const {
    const HoleLine& h = hole(n);
    return holeAtCorner(h.x + StepX[d], h.y + StepY[d]);
}

// This edits the position only: no rule is checked and currentPlayer stays as it was, so a caller
// that wants the other seat to move sets it. The two holes must differ, since the source is
// emptied last and a piece moved onto itself would vanish.
void GameFile::movePiece(int from, int to) {
    hole(to).occupant = hole(from).occupant;
    hole(from).occupant = -1;
}

// The finished seats follow their own count on one line, so {3, 4, 5, 6} is written "4 3 4 5 6 "
// and an empty list "0 ". The names have no count of their own: whoever changes playerCount must
// change names to match.
std::string GameFile::text() const {
    std::string out = header + "\r\n";
    out += std::to_string(currentPlayer) + "\r\n" + std::to_string(playerCount) + "\r\n";
    for (const std::string& name : names) out += name + "\r\n";
    out += std::to_string(turnState) + "\r\n";
    out += std::to_string(finished.size()) + " ";
    for (int p : finished) out += std::to_string(p) + " ";
    out += "\r\n" + std::to_string(winner) + "\r\n";
    for (const HoleLine& h : holes) {
        out += std::to_string(h.x) + " " + std::to_string(h.y);
        for (int link : h.links) out += " " + std::to_string(link);
        out += " " + std::to_string(h.occupant) + "\r\n";
    }
    return out;
}

void GameFile::writeTo(const std::filesystem::path& path) const {
    // Binary mode keeps each CR LF as built; a text stream on a platform that translates line ends
    // would write an extra CR. An existing file of that name is replaced, so a test can rewrite
    // its game between runs.
    std::ofstream out(path, std::ios::binary);
    out << text();
}

// The base class is built first, so path() already names the temporary folder here. copy_file
// throws when it fails, which stops a test from starting without the template.
GameFolder::GameFolder() : testsupport::CurrentFolder("control") {
    std::filesystem::copy_file(templatePath(), path() / "trizel2.ind");
}

int play(const std::string& script, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"trizelle"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, so that vector must be complete before this
    // loop: growing it later could move them. The closing null is not counted in argc.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    return headless::runScript(script, [&] { trizelleMain(argc, argv.data()); });
}

// Both corners are included, here and in allIn and anyIn: y to y + 7 is eight rows. An empty range
// makes sameIn and allIn true but anyIn false.
bool Picture::sameIn(const Picture& other, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (at(x, y) != other.at(x, y)) return false;
    return true;
}

bool Picture::allIn(int colour, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (at(x, y) != colour) return false;
    return true;
}

bool Picture::anyIn(int colour, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (at(x, y) == colour) return true;
    return false;
}

Picture capture() {
    Picture picture;
    picture.pixels.resize(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) picture.pixels[static_cast<std::size_t>(y * 640 + x)] =
            static_cast<std::uint8_t>(headless::pixel(x, y));
    return picture;
}

Picture textAlone(int x, int y, const std::string& text, int colour) {
    // Callers capture the game's picture first: this draws over it.
    platform::clearSurface();
    platform::setDrawColour(colour);
    platform::drawText(x, y, text);
    Picture picture;
    picture.pixels.resize(640 * 480);
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px)
            picture.pixels[static_cast<std::size_t>(py * 640 + px)] = static_cast<std::uint8_t>(platform::pixelAt(px, py));
    return picture;
}

namespace {

// The line to the right edge of the screen: nothing else may be drawn there.
bool lineShows(const Picture& picture, int x, int y, const std::string& text) {
    // `picture` is a copy, so textAlone may clear the surface without spoiling it, and several
    // lines of one capture can be checked in turn.
    const Picture expected = textAlone(x, y, text, 15);
    return picture.sameIn(expected, x, y, 639, y + 7);
}

}  // namespace

bool nameLineShows(const Picture& picture, const std::string& name) { return lineShows(picture, 400, 25, name); }

bool victoryLineShows(const Picture& picture, const std::string& name) {
    return lineShows(picture, 400, 50, "Victoire de " + name);
}

// The buttons add up as bits: 1 is left, 2 right, 3 both of these and 4 the middle one.
std::string holeClick(int hole, int buttons) {
    return "hole " + std::to_string(hole) + " " + std::to_string(buttons) + "\n";
}

std::string menuClick(int k, int buttons) {
    return "menu " + std::to_string(k) + " " + std::to_string(buttons) + "\n";
}

// The names go into the script as they are, so a line break inside one would begin a new script
// line.
std::string newTwoPlayerGame(const std::string& first, const std::string& second) {
    return "menu 1\ntype " + first + "\nkey down\ntype " + second + "\nclick 315 347\nclick 315 347\n";
}

std::string loadGameNamed(const std::string& name) { return "menu 3\ntype " + name + "\nclick 265 347\n"; }

// Only the left edge, two pixels wide, and the top edge are looked at: for k = 1 that is columns 5
// to 6 over rows 5 to 17, and row 5 up to column 135. buttonReleased is not the negation of this,
// as a frame of a third colour makes both false.
bool buttonPressed(const Picture& picture, int k) {
    const int top = 15 * k - 10;
    return picture.allIn(0, 5, top, 6, 15 * k + 2) && picture.allIn(0, 5, top, 135, top);
}

bool buttonReleased(const Picture& picture, int k) {
    const int top = 15 * k - 10;
    return picture.allIn(15, 5, top, 6, 15 * k + 2) && picture.allIn(15, 5, top, 135, top);
}

platform::Point holeMiddle(const GameFile& board, int hole) {
    const HoleLine& h = board.hole(hole);
    return platform::holeMiddle({h.x, h.y});
}

int squareColour(const Picture& picture, const GameFile& board, int hole) {
    const platform::Point middle = holeMiddle(board, hole);
    return picture.at(middle.x, middle.y);
}

int ringColour(const Picture& picture, const GameFile& board, int hole) {
    const HoleLine& h = board.hole(hole);
    // One pixel stands for the whole ring: a corner at (300, 200) gives (325, 208). It lies short
    // of the right-hand neighbour, whose square starts 50 further on, so that hole's piece is not
    // read by mistake.
    return picture.at(h.x + 7 + 18, h.y + 8);
}

}  // namespace scenario
