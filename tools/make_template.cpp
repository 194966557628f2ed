// Writes the template game file trizel2.ind: the star's holes, their links and the starting position.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rules/board.h"

namespace {

// The board (615 x 463 with the squares) sits near the middle of the 640 x 480 screen. Its top
// tip is narrow, so the name and menu lines in the top corners never touch a hole square.
constexpr int AxisX = 312;  // x of the top and bottom tips; the widest rows run from 12 to 612
constexpr int TopY = 8;     // y of the top tip; the bottom tip is at 456
constexpr int RowPitch = 28;
constexpr int HalfPitch = 25;
constexpr int RowCount = 17;
constexpr int RowHoles[RowCount] = {1, 2, 3, 4, 13, 12, 11, 10, 9, 10, 11, 12, 13, 4, 3, 2, 1};

// A link towards a place with no hole.
constexpr int MissingLink = 0;

struct Spot {
    int row;
    int column;  // in half pitches from the axis, so neighbours along a row are two apart
    int x() const { return AxisX + HalfPitch * column; }
    int y() const { return TopY + RowPitch * row; }
};

// Points of the star, in order around it; the zone of 10z+1 .. 10z+10 lies on point z, so zones
// three apart (1-10 and 31-40, ...) face each other.
enum Point { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft, Centre };

Point pointOf(const Spot& s) {
    if (s.row <= 3) return Top;
    if (s.row >= 13) return Bottom;
    // Rows 4..12 hold the hexagon; its width is 9 holes in row 8 and one less per row away from it.
    int distance = s.row < 8 ? 8 - s.row : s.row - 8;
    int hexagonHoles = 9 - distance;
    int edge = hexagonHoles - 1;  // outermost hexagon column, in half pitches
    if (s.column < -edge) return s.row < 8 ? UpperLeft : LowerLeft;
    if (s.column > edge) return s.row < 8 ? UpperRight : LowerRight;
    return Centre;
}

// Holes in screen reading order within each point, the points in order, then the centre.
std::vector<Spot> numberedSpots() {
    std::vector<Spot> reading;
    for (int row = 0; row < RowCount; ++row)
        for (int i = 0; i < RowHoles[row]; ++i) reading.push_back({row, 2 * i - (RowHoles[row] - 1)});
    std::vector<Spot> numbered;
    for (int point = Top; point <= Centre; ++point)
        for (const Spot& s : reading)
            if (pointOf(s) == point) numbered.push_back(s);
    return numbered;
}

int holeAt(const std::vector<Spot>& spots, int x, int y) {
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].x() == x && spots[i].y() == y) return static_cast<int>(i) + 1;
    return MissingLink;
}

int startingOccupant(int hole) {
    for (int branch = 1; branch <= BranchCount; ++branch) {
        int base = startZoneBase(branch);
        if (hole > base && hole <= base + ZoneSize) return branch;
    }
    return EmptyHole;
}

std::string templateText() {
    const std::vector<Spot> spots = numberedSpots();
    std::string text;
    auto line = [&](const std::string& content) { text += content + "\r\n"; };
    line("*Ne pas modifier*");
    line("1");  // current player: exists for every player count
    line("2");  // the player setup dialog replaces the count and the names
    line("Joueur 1");
    line("Joueur 2");
    line("1");   // AwaitSelection
    line("0 ");  // nobody has finished
    line("0");   // no winner yet
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Spot& s = spots[i];
        const int x = s.x(), y = s.y();
        const int values[9] = {
            x,
            y,
            holeAt(spots, x + HalfPitch, y - RowPitch),
            holeAt(spots, x - HalfPitch, y - RowPitch),
            holeAt(spots, x + 2 * HalfPitch, y),
            holeAt(spots, x - 2 * HalfPitch, y),
            holeAt(spots, x + HalfPitch, y + RowPitch),
            holeAt(spots, x - HalfPitch, y + RowPitch),
            startingOccupant(static_cast<int>(i) + 1),
        };
        std::string content;
        for (int v = 0; v < 9; ++v) content += (v ? " " : "") + std::to_string(values[v]);
        line(content);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string text = templateText();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
