// Files the loader refuses: values outside the format, a wrong header, names it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "files/game_file.h"
#include "files_test_support.h"
#include "platform/headless/headless.h"

using namespace filestest;

namespace {

// Edits of a valid three-player game in which player 2 has finished (list "4 2 4 5 6 ").
using Edit = std::function<void(std::vector<std::string>&)>;

// One edit of a valid file and the name its test is shown under. The edit works on the lines
// without their line ends and may also shorten the vector, which makes a file that ends early.
// Rejected and accepted values share this type.
struct RejectCase {
    const char* label;
    Edit edit;
};

// Replaces one blank-separated field of a hole's line, counting fields from 0, by splitting the
// line and joining it again. The line index is that of a three-player file, so it fits no other
// player count. In "20 120 -10 -11 2 -1 13 12 1", field 4 is the 2 and field 8 the final 1.
void setHole(std::vector<std::string>& lines, int hole, int field, const std::string& value) {
    std::string& line = lines[holeLineIndex(3, hole)];
    std::vector<std::string> values;
    std::size_t start = 0;
    // The condition sets blank and the step moves past it: in "20 120 -10" the first turn finds
    // blank 2, stores "20" and goes on from 3. The value after the last blank is added after the
    // loop.
    for (std::size_t blank; (blank = line.find(' ', start)) != std::string::npos; start = blank + 1)
        values.push_back(line.substr(start, blank - start));
    values.push_back(line.substr(start));
    // at() throws on a field the line does not have, so a wrong field number fails the test
    // instead of writing out of bounds.
    values.at(static_cast<std::size_t>(field)) = value;
    line.clear();
    // An empty value in the last field leaves the line ending in a blank, which is how a case
    // removes the last occupant.
    for (const std::string& v : values) line += (line.empty() ? "" : " ") + v;
}

// Fields of a hole line.
constexpr int X = 0, Y = 1, RightLink = 4, Occupant = 8;

class RejectedValue : public testing::TestWithParam<RejectCase> {};

// Starts from lines that are valid before the edit, so the edit alone accounts for the refusal.
// The status is 106 for text that is no integer, for numbers out of range and for files that end
// early alike.
TEST_P(RejectedValue, EndsWithTheReportOfAValueThatIsNotAnInteger) {
    StoredGame game = sampleGame(3);
    // Makes the unedited list line "4 2 4 5 6 ", the one the list cases vary.
    game.activeFlags[2] = 0;
    std::vector<std::string> lines = fileLines(game);
    GetParam().edit(lines);
    GameState loaded;
    const Outcome outcome = loadLines(lines, loaded);
    EXPECT_EQ(outcome.status, 106);
    EXPECT_EQ(outcome.output, reportLine(106, outcome.file));
    // The report goes to the console: the screen stays open.
    EXPECT_TRUE(headless::surfaceOpen());
}

// Replaces a whole line, counted from 0 at the header: 1 is the current player, 2 the player
// count, and the names start at 3. The lambda copies the pointer, not the text, so text must
// outlive the case, as a string literal does.
RejectCase line(const char* label, int index, const char* text) {
    return {label, [=](auto& l) { l[static_cast<std::size_t>(index)] = text; }};
}
// The same for one field of a hole, with the hole counted from 1 and the field from 0.
RejectCase hole(const char* label, int number, int field, const char* value) {
    return {label, [=](auto& l) { setHole(l, number, field, value); }};
}

// Many rows sit one step outside a limit whose inner side is in the accepted cases: x 626 against
// 625, y 466 against 465, links 32768 and -32769. 65537 cut to 16 bits would be 1, a valid player,
// so the range must be checked before narrowing. "5 1 2 4 5 6 " leaves only player 3 in the race.
INSTANTIATE_TEST_SUITE_P(
    Values, RejectedValue,
    testing::Values(
        // Not integers at all.
        line("CurrentPlayerWord", 1, "un"), line("CurrentPlayerDigitsThenLetter", 1, "1a"),
        line("CountSignAlone", 2, "-"), line("CountPlusAlone", 2, "+"), line("CountHex", 2, "0x3"),
        line("TurnStateDecimalPoint", turnLine(3), "1.0"), line("WinnerHighByte", winnerLine(3), "\xb0"),
        line("ListNumberWord", listLine(3), "4 deux 4 5 6 "), line("SignInTheMiddle", 1, "1-2"),
        hole("LinkWithLetter", 12, RightLink, "13b"), hole("OccupantDoubleSign", 121, Occupant, "--1"),
        // Beyond 16 bits.
        line("CurrentPlayerBeyond16Bits", 1, "65537"), hole("LinkJustAbove", 30, RightLink, "32768"),
        hole("LinkJustBelow", 30, RightLink, "-32769"),
        hole("LinkHuge", 30, RightLink, "123456789012345678901234567890"),
        // Player counts the game has no owner table for.
        line("CountZero", 2, "0"), line("CountOne", 2, "1"), line("CountFive", 2, "5"), line("CountSeven", 2, "7"),
        line("CountNegative", 2, "-3"),
        // A current player who is not in the game.
        line("CurrentPlayerZero", 1, "0"), line("CurrentPlayerAboveCount", 1, "4"),
        line("CurrentPlayerNegative", 1, "-1"),
        // Turn states the saver never writes.
        line("TurnOver", turnLine(3), "0"), line("PieceSelected", turnLine(3), "2"),
        line("InJumpChain", turnLine(3), "3"), line("TurnStateNegative", turnLine(3), "-1"),
        // Finished-players lists.
        line("ListedPlayerZero", listLine(3), "4 0 4 5 6 "), line("ListedPlayerSeven", listLine(3), "4 2 4 5 7 "),
        line("ListedPlayerNegative", listLine(3), "4 -2 4 5 6 "), line("ListCountSeven", listLine(3), "7 2 4 5 6 4 5 6 "),
        line("ListCountNegative", listLine(3), "-1 "), line("OnePlayerLeft", listLine(3), "5 1 2 4 5 6 "),
        line("NobodyLeft", listLine(3), "6 1 2 3 4 5 6 "),
        // Winners who are not players of the game.
        line("WinnerNegative", winnerLine(3), "-1"), line("WinnerAboveCount", winnerLine(3), "4"),
        // Holes.
        hole("OccupantZero", 40, Occupant, "0"), hole("OccupantSeven", 40, Occupant, "7"),
        hole("OccupantMinusTwo", 40, Occupant, "-2"), hole("XNegative", 1, X, "-1"), hole("XOffScreen", 1, X, "626"),
        hole("YNegative", 121, Y, "-1"), hole("YOffScreen", 121, Y, "466"),
        // A file that ends early reads zeros, which are outside the format too.
        RejectCase{"EndAfterTheHeader", [](auto& l) { l.resize(1); }},
        RejectCase{"EndInTheMiddleOfTheBoard", [](auto& l) { l.resize(static_cast<std::size_t>(holeLineIndex(3, 60))); }},
        RejectCase{"EndBeforeTheLastOccupant", [](auto& l) { setHole(l, 121, Occupant, ""); }},
        RejectCase{"CtrlZHidesTheLastOccupant", [](auto& l) { setHole(l, 121, Occupant, "\x1a-1"); }},
        RejectCase{"CtrlZInAName", [](auto& l) { l[4] = "Jou\x1a" "eur B"; }}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.label); });

// The counterpart of RejectedValue: the same starting game and kind of edit, but the result must
// load.
class AcceptedValue : public testing::TestWithParam<RejectCase> {};

TEST_P(AcceptedValue, LoadsAtTheEdgesOfTheFormat) {
    StoredGame game = sampleGame(3);
    game.activeFlags[2] = 0;
    std::vector<std::string> lines = fileLines(game);
    GetParam().edit(lines);
    GameState loaded;
    const Outcome outcome = loadLines(lines, loaded);
    // The output is shown on failure because it holds the report of the refusal.
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// "5 6 5 4 2 4 " counts five entries, 4 among them twice, and leaves players 1 and 3. Links may
// take any 16-bit value, even one that is no hole number; only their range is checked.
INSTANTIATE_TEST_SUITE_P(
    Values, AcceptedValue,
    testing::Values(line("CurrentPlayerIsTheLast", 1, "3"), line("WinnerIsTheLast", winnerLine(3), "3"),
                    line("ListInAnyOrderWithRepeats", listLine(3), "5 6 5 4 2 4 "),
                    line("EmptyListInAThreePlayerGame", listLine(3), "0 "),
                    hole("XAtTheLeftEdge", 1, X, "0"), hole("XAtTheRightEdge", 1, X, "625"),
                    hole("YAtTheTop", 121, Y, "0"), hole("YAtTheBottom", 121, Y, "465"),
                    hole("LinkAtTheTop", 5, RightLink, "32767"), hole("LinkAtTheBottom", 5, RightLink, "-32768"),
                    hole("LinkToItself", 5, RightLink, "5"), hole("LinkZero", 5, RightLink, "0")),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.label); });

// A plain test beside the parameterised suite of the same name, which is registered as
// Values/RejectedValue.
TEST(RejectedValue, CountIsCheckedBeforeAnyNameIsReadOrAnythingDrawn) {
    std::vector<std::string> lines = fileLines(sampleGame(2));
    // The rest of the file is still a two-player game, so reading on with five names would take
    // other lines for names.
    lines[2] = "5";
    GameState loaded;
    loaded.playerNames[1] = std::string("avant");
    const Outcome outcome = loadLines(lines, loaded);
    EXPECT_EQ(outcome.status, 106);
    EXPECT_EQ(loaded.playerNames[1].str(), "avant");
    // Every third pixel each way is 214 by 160 points instead of all 307200. ASSERT stops at the
    // first drawn one rather than reporting them all.
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 640; x += 3) ASSERT_EQ(headless::pixel(x, y), 0) << x << "," << y;
}

// Header lines that are not the header: the program ends with status 1 and shows nothing.
struct HeaderCase {
    const char* label;
    // The whole file, not just its first line.
    std::string bytes;
};

class WrongHeader : public testing::TestWithParam<HeaderCase> {};

// Differs from a bad value in three ways: status 1 instead of 106, no report, and a closed screen.
TEST_P(WrongHeader, ClosesTheScreenAndEndsWithStatusOneChangingNothing) {
    TempDir dir;
    writeFile(dir / "H.IND", GetParam().bytes);
    GameState loaded;
    // 9 is no possible player or count, and the name and x below are just as recognisable, so a
    // field that was reset or read shows up against the copy.
    loaded.currentPlayer = 9;
    loaded.playerCount = 9;
    loaded.playerNames[1] = std::string("avant");
    loaded.board[1].x = 77;
    const GameState before = loaded;

    const Outcome outcome = load(dir / "H.IND", loaded);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_FALSE(headless::surfaceOpen());
    EXPECT_EQ(loaded.currentPlayer, before.currentPlayer);
    EXPECT_EQ(loaded.playerCount, before.playerCount);
    EXPECT_EQ(loaded.playerNames, before.playerNames);
    EXPECT_EQ(loaded.board, before.board);
    EXPECT_EQ(loaded.activeFlags, before.activeFlags);
}

// Only the first line is changed; a valid two-player game follows, so the header alone can cause
// the refusal.
std::string withHeader(const std::string& header) {
    std::vector<std::string> lines = fileLines(sampleGame(2));
    lines[0] = header;
    return joinLines(lines);
}

// The header text is right, but a line feed without its carriage return must not count as the end
// of the header line.
std::string lineFeedsOnly() {
    std::string text;
    for (const std::string& line : fileLines(sampleGame(2))) text += line + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WrongHeader,
    testing::Values(HeaderCase{"AnotherText", withHeader("*Ne rien modifier*")},
                    HeaderCase{"DifferentCase", withHeader("*ne pas modifier*")},
                    HeaderCase{"AllCapitals", withHeader("*NE PAS MODIFIER*")},
                    HeaderCase{"TrailingBlank", withHeader("*Ne pas modifier* ")},
                    HeaderCase{"LeadingBlank", withHeader(" *Ne pas modifier*")},
                    HeaderCase{"TrailingTab", withHeader("*Ne pas modifier*\t")},
                    HeaderCase{"CtrlZInside", withHeader("*Ne pas\x1a modifier*")},
                    HeaderCase{"LineFeedsOnly", lineFeedsOnly()}, HeaderCase{"EmptyFile", ""},
                    HeaderCase{"HeaderCutShort", "*Ne pas modif"}, HeaderCase{"EmptyFirstLine", withHeader("")}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.label); });

TEST(WrongHeader, HeaderAloneWithoutLineEndIsTheHeader) {
    // The header is right, so the zeros that follow are what the load refuses.
    TempDir dir;
    // The end of the file ends the line as well. Status 1 here would mean that the header itself
    // was refused.
    writeFile(dir / "H.IND", "*Ne pas modifier*");
    GameState loaded;
    EXPECT_EQ(load(dir / "H.IND", loaded).status, 106);
}

// Names that cannot be read: the system's error code is the status and is reported.
struct UnreadableCase {
    const char* label;
    std::function<std::string(const TempDir&)> prepare;  // answers the name to load
    int status;
};

class UnreadableFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, ReportsTheSystemsErrorCode) {
    TempDir dir;
    // Called inside the test because the cases are built before any temporary folder exists.
    const std::string name = GetParam().prepare(dir);
    GameState loaded;
    loaded.playerNames[1] = std::string("avant");
    const Outcome outcome = load(name, loaded);
    EXPECT_EQ(outcome.status, GetParam().status);
    // The report names the file as it was passed to the load.
    EXPECT_EQ(outcome.output, reportLine(GetParam().status, name));
    EXPECT_TRUE(headless::surfaceOpen());
    EXPECT_EQ(loaded.playerNames[1].str(), "avant");
}

// The statuses are errno values. /proc/self/mem is a Linux file that opens normally but fails on
// its first read, since address 0 is not mapped; it covers an error that comes after a successful
// open.
INSTANTIATE_TEST_SUITE_P(
    Names, UnreadableFile,
    testing::Values(
        UnreadableCase{"Missing", [](const TempDir& d) { return d / "ABSENT.IND"; }, ENOENT},
        UnreadableCase{"EmptyName", [](const TempDir&) { return std::string(); }, ENOENT},
        // A folder is no game file: it is read as a missing one, like a FIFO or a device.
        UnreadableCase{"Directory",
                       [](const TempDir& d) {
                           std::filesystem::create_directory(d.path() / "DIR.IND");
                           return d / "DIR.IND";
                       },
                       ENOENT},
        UnreadableCase{"ThroughAPlainFile",
                       [](const TempDir& d) {
                           // A plain file used as a folder in the path, which the system reports
                           // as ENOTDIR rather than ENOENT.
                           writeFile(d / "plain", "x");
                           return d / "plain/G.IND";
                       },
                       ENOTDIR},
        UnreadableCase{"LinkToItself",
                       [](const TempDir& d) {
                           // The relative target is the link's own name, so following it never
                           // ends and gives ELOOP.
                           std::filesystem::create_symlink("LOOP.IND", d.path() / "LOOP.IND");
                           return d / "LOOP.IND";
                       },
                       ELOOP},
        UnreadableCase{"ReadFailsAtTheFirstByte", [](const TempDir&) { return std::string("/proc/self/mem"); }, EIO}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.label); });

TEST(UnreadableFile, MissingTemplateInTheCurrentFolderGivesTwo) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    // The template's name has no folder, so it is looked for in this empty one.
    std::filesystem::current_path(dir.path());
    GameState loaded;
    const Outcome outcome = load(TemplateFileName, loaded, true);
    std::filesystem::current_path(previous);
    EXPECT_EQ(outcome.status, 2);
    // Spelled out instead of built with reportLine, which pins the wording of the report itself.
    EXPECT_EQ(outcome.output, "Erreur d'entree/sortie 2 : fichier trizel2.ind\n");
}

TEST(UnreadableFile, ControlBytesInTheNameDoNotBreakTheReportLine) {
    TempDir dir;
    // The file is never created, so the load fails with 2 and the name reaches the report.
    const std::string name = dir / "A\nB\rC.IND";
    GameState loaded;
    const Outcome outcome = load(name, loaded);
    EXPECT_EQ(outcome.status, 2);
    // Each control byte becomes one question mark, which keeps the report on a single line.
    EXPECT_EQ(outcome.output, reportLine(2, dir / "A?B?C.IND"));
}

TEST(UnreadableFile, FileWithoutReadPermissionWhenPermissionsApply) {
    // The superuser can read the file whatever its mode, so the load would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    TempDir dir;
    // A complete, valid game, so that only the missing permission can make the load fail.
    writeFile(dir / "G.IND", joinLines(fileLines(sampleGame(2))));
    ASSERT_EQ(::chmod((dir / "G.IND").c_str(), 0), 0);
    GameState loaded;
    EXPECT_EQ(load(dir / "G.IND", loaded).status, EACCES);
}

}  // namespace
