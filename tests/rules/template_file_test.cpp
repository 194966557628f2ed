// The committed template: written by its tool, and holding a board on which the rules work.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "tests/support/scratch_folder.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

namespace fs = std::filesystem;

// Runs the template tool through the shell, compares what it writes with the committed template,
// then checks that template's content. The tool's path is quoted here but the arguments are shell
// text, so callers quote their own paths; a run that does not exit normally gives -1, which no
// exit status equals. The TemplateContent tests share one parsed copy and work out neighbours,
// points and angles from the hole positions, against which links and zones are held. The last test
// damages the bytes in memory to show that the reader notices.
int runTool(const std::string& arguments) {
    const std::string command = std::string("'") + TRIZELLE_MAKE_TEMPLATE + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TemplateTool, WritesTheCommittedTemplateByteForByte) {
    ScratchFolder folder("template");
    const fs::path written = folder.path() / "trizel2.ind";
    ASSERT_EQ(runTool("'" + written.string() + "'"), 0);
    const std::string committed = readFile(templatePath());
    // An empty committed file stops the test here, since it would otherwise match a tool that
    // wrote nothing.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(readFile(written.string()) == committed)
        << "data/trizel2.ind differs from what tools/make_template writes";
}

TEST(TemplateTool, ReplacesAnExistingFile) {
    ScratchFolder folder("template");
    const fs::path written = folder.path() / "old.ind";
    {
        // If the old file is the longer one, a tool that wrote over it without truncating would
        // leave a tail of x behind.
        std::string longer(20000, 'x');
        FILE* f = std::fopen(written.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(longer.data(), 1, longer.size(), f);
        std::fclose(f);
    }
    ASSERT_EQ(runTool("'" + written.string() + "'"), 0);
    EXPECT_TRUE(readFile(written.string()) == readFile(templatePath()));
}

TEST(TemplateTool, FailsWithoutAnOutputOrWhenItCannotWrite) {
    EXPECT_NE(runTool(""), 0);
    ScratchFolder folder("template");
    EXPECT_NE(runTool("'" + (folder.path() / "missing" / "trizel2.ind").string() + "'"), 0);
}

// The template is parsed once, before the suite's first test, into a static member. The tests read
// that one copy, so a test that changed it would affect those after it.
class TemplateContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file_ = parseTemplate(readFile(templatePath())); }
    static TemplateFile file_;
    const Board& board() const { return file_.board; }
};
TemplateFile TemplateContent::file_;

TEST_F(TemplateContent, KeepsToTheLineLayout) {
    for (const std::string& p : file_.problems) ADD_FAILURE() << p;
    EXPECT_EQ(file_.header, "*Ne pas modifier*");
    EXPECT_EQ(file_.lines.size(), static_cast<std::size_t>(127 + file_.playerCount));
}

TEST_F(TemplateContent, StartsANewGameCleanly) {
    EXPECT_TRUE(file_.playerCount == 2 || file_.playerCount == 3 || file_.playerCount == 4 ||
                file_.playerCount == 6);
    EXPECT_EQ(file_.names.size(), static_cast<std::size_t>(file_.playerCount));
    for (const std::string& name : file_.names) EXPECT_LE(name.size(), 20u);
    EXPECT_TRUE(file_.currentPlayer == 1 || file_.currentPlayer == 2);
    EXPECT_EQ(file_.turnState, 1);
    EXPECT_EQ(file_.finishedLine, "0 ");  // nobody finished: the count and its blank
    EXPECT_EQ(file_.winner, 0);
}

TEST_F(TemplateContent, HasSeventeenCentredRowsOnTheLattice) {
    std::map<int, std::vector<int>> rows;  // y -> the row's x values
    for (int hole = 1; hole <= HoleCount; ++hole) rows[board()[hole].y].push_back(board()[hole].x);
    ASSERT_EQ(rows.size(), 17u);
    const std::vector<std::size_t> counts = {1, 2, 3, 4, 13, 12, 11, 10, 9, 10, 11, 12, 13, 4, 3, 2, 1};
    std::size_t r = 0;
    int previousY = 0;
    int previousFirstX = 0;
    int axisTwice = 0;
    for (auto& [y, xs] : rows) {
        // Holes were added in the order of their numbers, while the spacing check and front() and
        // back() need ascending x.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs.size(), counts[r]) << "row " << r + 1;
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 50) << "row " << r + 1;
        // Twice the centre, so that no half is lost: a row from 12 to 612 gives 624.
        const int centreTwice = xs.front() + xs.back();
        if (r == 0) {
            axisTwice = centreTwice;
        } else {
            EXPECT_EQ(y - previousY, 28) << "row " << r + 1;
            EXPECT_EQ(centreTwice, axisTwice) << "row " << r + 1 << " is not centred";
            // Shifted half a spacing against the row above.
            const int shift = ((xs.front() - previousFirstX) % 50 + 50) % 50;
            // A negative difference leaves a negative remainder in C++, hence the added 50: from
            // the row of 4 to the row of 13 the first x moves by -225, which leaves -25 and then
            // 25.
            EXPECT_EQ(shift, 25) << "row " << r + 1;
        }
        previousY = y;
        previousFirstX = xs.front();
        ++r;
    }
}

TEST_F(TemplateContent, CoversSixHundredFifteenByFourHundredSixtyThreePixels) {
    int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
    for (const Hole& h : board()) {
        minX = std::min<int>(minX, h.x);
        maxX = std::max<int>(maxX, h.x);
        minY = std::min<int>(minY, h.y);
        maxY = std::max<int>(maxY, h.y);
    }
    // The widest rows have 13 holes, so 12 spacings of 50 make 600, and 17 rows make 16 steps of
    // 28, or 448. A position is the upper left corner of a 15-pixel square, which brings the
    // extents to 615 and 463.
    EXPECT_EQ(maxX - minX, 600);
    EXPECT_EQ(maxY - minY, 448);
    EXPECT_EQ(maxX + 14 - minX + 1, 615);
    EXPECT_EQ(maxY + 14 - minY + 1, 463);
}

struct Rectangle {
    const char* name;
    int x1, y1, x2, y2;
};

TEST_F(TemplateContent, EverySquareIsOnScreenAndClearOfTheMenuAndTextLines) {
    const Rectangle keepClear[] = {
        {"menu panel", 0, 0, 155, 105},
        {"first text line", 400, 25, 639, 32},
        {"second text line", 400, 50, 639, 57},
    };
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const int x1 = board()[hole].x, y1 = board()[hole].y, x2 = x1 + 14, y2 = y1 + 14;
        EXPECT_TRUE(x1 >= 0 && y1 >= 0 && x2 <= 639 && y2 <= 479) << "hole " << hole << " off screen";
        for (const Rectangle& r : keepClear) {
            // Both rectangles include their edges, so one shared pixel is an overlap: a square
            // with its corner at 155,105 touches the menu panel, one at 156,105 does not.
            const bool overlaps = x1 <= r.x2 && r.x1 <= x2 && y1 <= r.y2 && r.y1 <= y2;
            EXPECT_FALSE(overlaps) << "hole " << hole << " touches the " << r.name;
        }
    }
}

// One way along the lattice: the member with the link, the member that leads back from the
// neighbour, and the neighbour's offset in pixels. y grows downwards, so the upward directions
// have a negative dy.
struct Direction {
    const char* name;
    std::int16_t Hole::*link;
    std::int16_t Hole::*reverse;
    int dx, dy;
};
const Direction Directions[] = {
    {"upRight", &Hole::upRight, &Hole::downLeft, 25, -28},  {"upLeft", &Hole::upLeft, &Hole::downRight, -25, -28},
    {"right", &Hole::right, &Hole::left, 50, 0},             {"left", &Hole::left, &Hole::right, -50, 0},
    {"downRight", &Hole::downRight, &Hole::upLeft, 25, 28}, {"downLeft", &Hole::downLeft, &Hole::upRight, -25, 28},
};

TEST_F(TemplateContent, LinksAgreeWithPositions) {
    int present = 0;
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const Hole& h = board()[hole];
        for (const Direction& d : Directions) {
            const int expected = holeAtCorner(board(), h.x + d.dx, h.y + d.dy);
            const int link = h.*d.link;
            if (expected != 0) {
                ++present;
                EXPECT_EQ(link, expected) << "hole " << hole << " " << d.name;
            } else {
                // Where the star ends, any value will do as long as it is not a hole number.
                EXPECT_FALSE(isHoleNumber(link)) << "hole " << hole << " " << d.name << " leads nowhere";
            }
        }
    }
    // Each of the 3 line directions: 17 rows hold 121 - 17 neighbour pairs, and so on.
    EXPECT_EQ(present, 2 * 3 * (121 - 17));
}

TEST_F(TemplateContent, LinksAreMutualAndNeverNameTheirOwnHole) {
    for (int a = 1; a <= HoleCount; ++a) {
        for (const Direction& d : Directions) {
            const int link = board()[a].*d.link;
            EXPECT_NE(link, a) << "hole " << a << " " << d.name;
            // Every b is tried even when the link names no hole: the left side is then false
            // throughout, and a hole that still pointed back to a would show.
            for (int b = 1; b <= HoleCount; ++b)
                EXPECT_EQ(link == b, board()[b].*d.reverse == a) << "holes " << a << " and " << b << " " << d.name;
        }
    }
}

TEST_F(TemplateContent, EveryLineMeetsTheStarInOneUnbrokenRun) {
    // Walking on from any hole along a line, once a place without a hole is passed no hole follows.
    const int lastColumn = 640, lastRow = 480;
    for (int hole = 1; hole <= HoleCount; ++hole) {
        for (const Direction& d : Directions) {
            bool gap = false;
            for (int x = board()[hole].x + d.dx, y = board()[hole].y + d.dy;
                 x >= -50 && x <= lastColumn + 50 && y >= -28 && y <= lastRow + 28; x += d.dx, y += d.dy) {
                const bool present = holeAtCorner(board(), x, y) != 0;
                // gap still speaks of the places before this one, so it is updated only after the
                // check. The first missing place is no failure, a hole after it is.
                EXPECT_FALSE(gap && present) << "the " << d.name << " line from hole " << hole << " breaks before ("
                                             << x << "," << y << ")";
                gap = gap || !present;
            }
        }
    }
}

// Which point of the star a hole lies on, from its position alone: coordinates along the three
// line directions, counted from the middle hole; the hexagon is where none exceeds 4.
enum Point { Centre, Top, Bottom, UpperRight, LowerLeft, LowerRight, UpperLeft };

// Takes the mean of all positions as the middle and counts columns of 25 and rows of 28 pixels
// from it. On the star at most one of row, u and v passes 4, so the order of the tests does not
// matter. The right end of the upper row of 13 has column 12 and row -4, which gives u = 8 and v =
// 4: UpperRight.
Point pointOf(const Board& board, int hole) {
    double sumX = 0, sumY = 0;
    for (const Hole& h : board) sumX += h.x, sumY += h.y;
    const int axisX = static_cast<int>(std::lround(sumX / HoleCount));
    const int middleY = static_cast<int>(std::lround(sumY / HoleCount));
    const int column = (board[hole].x - axisX) / 25;
    const int row = (board[hole].y - middleY) / 28;
    // Each row is shifted by one column against the next, so column and row are both even or both
    // odd and the halving is exact.
    const int u = (column - row) / 2;
    const int v = (column + row) / 2;
    if (row <= -5) return Top;
    if (row >= 5) return Bottom;
    if (u >= 5) return UpperRight;
    if (u <= -5) return LowerLeft;
    if (v >= 5) return LowerRight;
    if (v <= -5) return UpperLeft;
    return Centre;
}

Point oppositeOf(Point p) {
    switch (p) {
        case Top: return Bottom;
        case Bottom: return Top;
        case UpperRight: return LowerLeft;
        case LowerLeft: return UpperRight;
        case LowerRight: return UpperLeft;
        case UpperLeft: return LowerRight;
        default: return Centre;
    }
}

TEST_F(TemplateContent, ZonesFillThePointsAndTheCentreFillsTheHexagon) {
    std::vector<Point> zonePoints;
    for (int zone = 0; zone < 6; ++zone) {
        // A zone's first hole sets the point for its other nine. The set below has six members
        // only if no two zones share a point.
        const Point point = pointOf(board(), zone * 10 + 1);
        EXPECT_NE(point, Centre) << "zone " << zone * 10 + 1;
        for (int hole = zone * 10 + 1; hole <= zone * 10 + 10; ++hole)
            EXPECT_EQ(pointOf(board(), hole), point) << "hole " << hole << " strays from its zone's point";
        zonePoints.push_back(point);
    }
    EXPECT_EQ(std::set<Point>(zonePoints.begin(), zonePoints.end()).size(), 6u);
    for (int hole = 61; hole <= HoleCount; ++hole) EXPECT_EQ(pointOf(board(), hole), Centre) << "hole " << hole;
    // 1-10 faces 31-40, 11-20 faces 41-50, 21-30 faces 51-60.
    for (int zone = 0; zone < 3; ++zone)
        EXPECT_EQ(zonePoints[zone + 3], oppositeOf(zonePoints[zone])) << "zone " << zone * 10 + 1;
}

TEST_F(TemplateContent, ZonesFollowEachOtherAroundTheStar) {
    const double axisX = 312, middleY = 232;  // the star's middle; checked against the holes below
    double sumX = 0, sumY = 0;
    for (const Hole& h : board()) sumX += h.x, sumY += h.y;
    ASSERT_DOUBLE_EQ(sumX / HoleCount, axisX);
    ASSERT_DOUBLE_EQ(sumY / HoleCount, middleY);
    std::vector<double> angles;
    for (int zone = 0; zone < 6; ++zone) {
        double zx = 0, zy = 0;
        for (int hole = zone * 10 + 1; hole <= zone * 10 + 10; ++hole) zx += board()[hole].x, zy += board()[hole].y;
        // Rows are 28 px apart but a diagonal step spans 25 * sqrt(3) px on an even lattice.
        const double evenY = (zy / 10 - middleY) * 25 * std::sqrt(3.0) / 28;
        // The top point's mean lies 6 rows above the middle, at -90 degrees. The point to its
        // right lies 225 pixels across and 3 rows up, scaled to -129.9, which gives -30; unscaled
        // heights would not give steps of 60.
        angles.push_back(std::atan2(evenY, zx / 10 - axisX) * 180 / M_PI);
    }
    // remainder folds a difference into -180 to 180, so going from 150 to -150 counts as 60 and
    // not -300. The sign of this first step is the sense of rotation the other five must keep.
    const double turn = std::remainder(angles[1] - angles[0], 360);
    EXPECT_NEAR(std::fabs(turn), 60, 1e-6);
    for (int zone = 1; zone < 6; ++zone)
        EXPECT_NEAR(std::remainder(angles[(zone + 1) % 6] - angles[zone], 360), turn, 1e-6) << "zone " << zone * 10 + 1;
}

TEST_F(TemplateContent, EachBranchStartsOnItsStartZoneAndTheCentreIsEmpty) {
    // Branch k starts on the zone its opposite branch must reach.
    const int startFirst[7] = {0, 1, 51, 41, 31, 21, 11};
    for (int branch = 1; branch <= BranchCount; ++branch) {
        // The opposite branch is three further on, wrapped into 1 to 6: 1 gives 4 and 5 gives 2.
        // TargetZoneBase is one less than the zone's first hole.
        const int opposite = (branch + 2) % 6 + 1;
        EXPECT_EQ(TargetZoneBase[opposite] + 1, startFirst[branch]);
        for (int hole = startFirst[branch]; hole < startFirst[branch] + 10; ++hole)
            EXPECT_EQ(board()[hole].occupant, branch) << "hole " << hole;
    }
    for (int hole = 61; hole <= HoleCount; ++hole) EXPECT_EQ(board()[hole].occupant, EmptyHole) << "hole " << hole;
}

TEST(TemplateReader, NoticesDepartures) {
    const std::string good = readFile(templatePath());
    // The undamaged bytes must pass first, or the damaged copies could be refused for some other
    // reason.
    ASSERT_TRUE(parseTemplate(good).problems.empty());
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string lfOnly = good;
    lfOnly.erase(lfOnly.find("\r\n"), 1);
    std::string doubleBlank = good;
    doubleBlank.insert(doubleBlank.rfind("\r\n") - 2, " ");
    std::string leadingZero = good;
    // The search starts before the final CR LF, so it finds the end of the last line but one; two
    // bytes on, the last line begins. The missing hole line below is cut at the same place.
    leadingZero.insert(leadingZero.rfind("\r\n", leadingZero.size() - 3) + 2, "0");
    const Damage damages[] = {
        {"a line ended by LF alone", lfOnly},
        {"two blanks between values", doubleBlank},
        {"a leading zero", leadingZero},
        {"a missing last line end", good.substr(0, good.size() - 2)},
        {"an extra line", good + "1\r\n"},
        {"a missing hole line", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2)},
    };
    for (const Damage& d : damages) EXPECT_FALSE(parseTemplate(d.bytes).problems.empty()) << d.what;
}

}  // namespace
