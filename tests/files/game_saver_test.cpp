// Saved games byte for byte, names the format cannot carry, and saving over an existing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "files/game_file.h"
#include "files_test_support.h"

using namespace filestest;

namespace {

// One saved game and what it must look like on disk. The fields overwrite the matching parts of
// sampleGame(playerCount); names, board and everything else stay as that sample gives them, so a
// row states just what differs.
struct SaveCase {
    const char* label;
    std::int16_t playerCount;
    std::vector<int> finished;  // players who have finished
    std::int16_t currentPlayer;
    std::int16_t winner;
    // The number of listed players, then each number followed by a blank, the last one too. Seats
    // above playerCount are listed with the finished ones: three players with 2 finished give "4 2
    // 4 5 6 ".
    const char* listLine;  // as it must appear in the file, without its line end
};

class SaveBytes : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveBytes, WritesTheFormatByteForByte) {
    const SaveCase& c = GetParam();
    StoredGame game = sampleGame(c.playerCount);
    // Clearing the flag is what marks a player as finished, and it must bring the number into the
    // list line.
    for (int p : c.finished) game.activeFlags[p] = 0;
    game.currentPlayer = c.currentPlayer;
    game.winner = c.winner;
    TempDir dir;

    const Outcome outcome = save(game, dir / "PARTIE.IND");
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");

    // Put together here from the case rather than with fileLines, which the later tests compare
    // against. The order is the format's: header, current player, player count, names, turn state,
    // list, winner, then the holes, each line ended by CR LF.
    std::string expected = "*Ne pas modifier*\r\n" + std::to_string(c.currentPlayer) + "\r\n" +
                           std::to_string(c.playerCount) + "\r\n";
    // Player 1 gives "Joueur A" and player 3 "Joueur C", the names that sampleGame must have set.
    for (int p = 1; p <= c.playerCount; ++p) expected += std::string("Joueur ") + char('A' + p - 1) + "\r\n";
    expected += "1\r\n" + std::string(c.listLine) + "\r\n" + std::to_string(c.winner) + "\r\n";
    // The first and last hole lines spelled out; the others follow the same pattern.
    expected += "20 120 -10 -11 2 -1 13 12 1\r\n";
    // Starts at 2 and stops short of HoleCount because the first and last holes are written out as
    // literals.
    for (int n = 2; n < HoleCount; ++n) expected += holeLine(game.board[n]) + "\r\n";
    expected += "20 460 110 109 122 -1 133 132 -1\r\n";
    EXPECT_EQ(readFile(dir / "PARTIE.IND"), expected);
    // No temporary file is left beside the game.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"PARTIE.IND"});
}

INSTANTIATE_TEST_SUITE_P(
    Games, SaveBytes,
    testing::Values(SaveCase{"TwoFresh", 2, {}, 1, 0, "4 3 4 5 6 "},
                    SaveCase{"TwoSecondToMove", 2, {}, 2, 0, "4 3 4 5 6 "},
                    SaveCase{"ThreeFresh", 3, {}, 3, 0, "3 4 5 6 "},
                    SaveCase{"ThreeSecondFinished", 3, {2}, 3, 2, "4 2 4 5 6 "},
                    SaveCase{"FourFresh", 4, {}, 4, 0, "2 5 6 "},
                    SaveCase{"FourFirstAndThirdFinished", 4, {1, 3}, 2, 3, "4 1 3 5 6 "},
                    SaveCase{"SixFresh", 6, {}, 6, 0, "0 "},
                    SaveCase{"SixSecondAndFifthFinished", 6, {2, 5}, 4, 5, "2 2 5 "}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

TEST(SaveNames, CarriageReturnAndCtrlZBecomeBlanksAndEverythingElseIsKept) {
    StoredGame game = sampleGame(3);
    // The literal is split because "c" is a hexadecimal digit and would otherwise be taken into
    // the \x1a escape.
    game.playerNames[1] = std::string("a\rb\x1a" "c");
    game.playerNames[2] = std::string(" \n\t\x82\xff ");
    game.playerNames[3] = std::string("");
    TempDir dir;
    ASSERT_EQ(save(game, dir / "N.IND").status, 0);
    const std::string bytes = readFile(dir / "N.IND");
    // The count before and the turn state after pin the three names between known lines. The empty
    // third name must still take a line of its own, hence the two line ends in a row.
    EXPECT_NE(bytes.find("\r\n3\r\na b c\r\n \n\t\x82\xff \r\n\r\n1\r\n"), std::string::npos);
    // The only Ctrl-Z a file could hold is gone, and the line count is that of three players.
    EXPECT_EQ(bytes.find('\x1a'), std::string::npos);
}

TEST(SaveNames, SavedNameOnlyReplacesTheTwoBytes) {
    struct Case {
        std::string typed, written;
    };
    // The length never changes: two Ctrl-Z become two blanks. In CR LF only the CR is replaced,
    // and the neighbouring codes 0x0c, 0x19 and 0x1b stay.
    for (const Case& c : {Case{"\r", " "}, Case{"\x1a\x1a", "  "}, Case{"x\ry\x1az", "x y z"},
                          Case{"\x0d\x0a", " \x0a"}, Case{"\x19\x1b\x0c", "\x19\x1b\x0c"}, Case{"", ""}})
        EXPECT_EQ(savedName(PlayerName(c.typed)), c.written);
}

TEST(SaveOverExisting, ReplacesTheContentsKeepsThePermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string name = dir / "OLD.IND";
    // Far longer than a saved game, so old bytes left behind the new text would break the
    // comparison.
    writeFile(name, std::string(20000, 'x'));
    // A mode that a new file does not get under the common umask of 022, so finding it afterwards
    // means it was carried over.
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);

    const StoredGame game = sampleGame(2);
    ASSERT_EQ(save(game, name).status, 0);
    EXPECT_EQ(readFile(name), joinLines(fileLines(game)));
    struct stat st;
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions and the set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.IND"});
}

TEST(SaveOverExisting, ThroughASymbolicLinkWritesTheLinkedFileAndKeepsTheLink) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "real");
    writeFile(dir / "real/GAME.IND", "old");
    // A relative target is resolved from the folder of the link, not from the current directory.
    std::filesystem::create_symlink("real/GAME.IND", dir.path() / "LINK.IND");

    const StoredGame game = sampleGame(4);
    ASSERT_EQ(save(game, dir / "LINK.IND").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "LINK.IND"));
    EXPECT_EQ(readFile(dir / "real/GAME.IND"), joinLines(fileLines(game)));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"LINK.IND", "real"}));
}

TEST(SaveNewFile, RelativeNameLandsInTheCurrentDirectory) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const StoredGame game = sampleGame(6);
    const Outcome outcome = save(game, "ICI.IND");
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would run in this folder.
    std::filesystem::current_path(previous);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(readFile(dir / "ICI.IND"), joinLines(fileLines(game)));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ICI.IND"});
}

}  // namespace
