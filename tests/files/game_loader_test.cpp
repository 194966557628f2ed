// Loading saved games back: every game the saver writes, the leniency of the reading rules,
// names, and the outlines drawn hole by hole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/game_file.h"
#include "files_test_support.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/drawing.h"

using namespace filestest;

namespace {

// Starts from the sample game and marks the finished players by clearing their active flags.
// Players are numbered from 1, so {2, 4} clears the second and fourth flags. The winner is set
// independently: the caller must keep it in step with the finished list.
StoredGame gameWith(std::int16_t count, std::vector<int> finished, std::int16_t current, std::int16_t winner) {
    StoredGame game = sampleGame(count);
    for (int p : finished) game.activeFlags[p] = 0;
    game.currentPlayer = current;
    game.winner = winner;
    return game;
}

// A game to save and load, with the branch owners the load must arrive at. The owners are written
// out by hand, so the expectation does not lean on the code that shares out the branches.
struct RoundTrip {
    const char* label;
    StoredGame game;
    BranchOwners owners;
};

class SaveThenLoad : public testing::TestWithParam<RoundTrip> {};

TEST_P(SaveThenLoad, GivesBackTheSameGame) {
    const RoundTrip& c = GetParam();
    TempDir dir;
    // Asserted rather than expected: without a file written in full, the load below would say
    // nothing about the loader.
    ASSERT_EQ(save(c.game, dir / "G.IND").status, 0);
    GameState loaded;
    const Outcome outcome = load(dir / "G.IND", loaded);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");
    expectLoaded(loaded, c.game);
    EXPECT_EQ(loaded.branchOwners, c.owners);
}

std::vector<RoundTrip> roundTrips() {
    StoredGame oddNames = sampleGame(3);
    oddNames.playerNames[1] = std::string("  blancs autour  ");
    oddNames.playerNames[2] = std::string("");
    // Six odd bytes and fourteen digits make exactly twenty, the longest name the loader gives
    // back. The literal is split because the digits would otherwise run on from the \xff escape.
    oddNames.playerNames[3] = std::string("\t\n\x01\x82\x85\xff" "12345678901234");
    // A -1 among the owners is a branch that nobody plays: with four players, branches 2 and 5
    // stay unowned. With two or three players each one owns several branches.
    return {
        {"TwoFresh", gameWith(2, {}, 1, 0), {{1, 1, 1, 2, 2, 2}}},
        {"ThreeOneFinished", gameWith(3, {3}, 1, 3), {{1, 1, 2, 2, 3, 3}}},
        {"FourTwoFinished", gameWith(4, {2, 4}, 3, 2), {{1, -1, 2, 3, -1, 4}}},
        {"SixFresh", gameWith(6, {}, 6, 0), {{1, 2, 3, 4, 5, 6}}},
        {"SixFourFinished", gameWith(6, {1, 2, 4, 6}, 5, 4), {{1, 2, 3, 4, 5, 6}}},
        {"NamesWithBlanksEmptyAndOddBytes", oddNames, {{1, 1, 2, 2, 3, 3}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Games, SaveThenLoad, testing::ValuesIn(roundTrips()),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.label); });

TEST(LoadSavedGame, TwoPlayerGameGetsItsFlagsFromTheListAndKeepsNamesAboveTheCount) {
    TempDir dir;
    writeFile(dir / "G.IND", joinLines(fileLines(sampleGame(2))));
    GameState loaded;
    // Marks every name beforehand, so the end of the test can tell names the load wrote from names
    // it left alone.
    for (int p = 1; p <= MaxPlayers; ++p) loaded.playerNames[p] = std::string("??");
    // All six flags start set, so the four zeros expected below can only come from the load
    // clearing them.
    loaded.activeFlags = {{1, 1, 1, 1, 1, 1}};
    ASSERT_EQ(load(dir / "G.IND", loaded).status, 0);
    EXPECT_EQ(loaded.activeFlags, (ActiveFlags{{1, 1, 0, 0, 0, 0}}));
    EXPECT_EQ(loaded.playerNames[1].str(), "Joueur A");
    EXPECT_EQ(loaded.playerNames[2].str(), "Joueur B");
    for (int p = 3; p <= MaxPlayers; ++p) EXPECT_EQ(loaded.playerNames[p].str(), "??");
}

TEST(LoadSavedGame, LeavesWhatTheFileDoesNotHoldAlone) {
    TempDir dir;
    writeFile(dir / "G.IND", joinLines(fileLines(sampleGame(4))));
    GameState loaded;
    // Each field gets a recognisable value first; a load that reset or overwrote any of them would
    // show in the matching check below.
    loaded.previousPlayer = 3;
    loaded.turnStartHole = -1;
    loaded.pieceHole = 17;
    loaded.clickedHole = 18;
    loaded.gameOver = true;
    loaded.pace = 250;
    ASSERT_EQ(load(dir / "G.IND", loaded).status, 0);
    EXPECT_EQ(loaded.previousPlayer, 3);
    EXPECT_EQ(loaded.turnStartHole, -1);
    EXPECT_EQ(loaded.pieceHole, 17);
    EXPECT_EQ(loaded.clickedHole, 18);
    EXPECT_TRUE(loaded.gameOver);
    EXPECT_EQ(loaded.pace, 250);
}

// A change to the lines of a valid three-player game with player 2 finished, then the bytes.
using Edit = std::function<std::string(std::vector<std::string>&)>;

// The edit receives the lines by reference and returns the whole file as bytes. It can therefore
// change single lines before joining them, or cut and extend the joined text, which line edits
// alone could not do.
struct LenientCase {
    const char* label;
    Edit edit;
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, not at its start. Replacing " " by "  \t " would
    // otherwise find its own blanks again and never end. The searched text must not be empty,
    // since an empty one matches at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Built afresh on each call, so the game compared at the end is untouched by whatever an edit did
// to the lines.
StoredGame lenientGame() { return gameWith(3, {2}, 3, 2); }

class LenientReading : public testing::TestWithParam<LenientCase> {};

TEST_P(LenientReading, StillReadsTheSameGame) {
    std::vector<std::string> lines = fileLines(lenientGame());
    TempDir dir;
    // The edit is free to alter lines, and only what it returns reaches the file.
    writeFile(dir / "G.IND", GetParam().edit(lines));
    GameState loaded;
    const Outcome outcome = load(dir / "G.IND", loaded);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    // The comparison is with the unedited game: an edit belongs in this table only if it leaves
    // each stored value the same.
    expectLoaded(loaded, lenientGame());
}

// Edits that change how the file is laid out but not what it says, tried one at a time on the same
// game.
INSTANTIATE_TEST_SUITE_P(
    Files, LenientReading,
    testing::Values(
        LenientCase{"AsWritten", [](auto& l) { return joinLines(l); }},
        LenientCase{"BlanksAndTabsBetweenHoleValues",
                    [](auto& l) {
                        // Blanks go before, between and after the values of all holes, so neither
                        // a fixed column nor a single separator can be relied on.
                        for (int n = 1; n <= HoleCount; ++n) {
                            std::string& line = l[holeLineIndex(3, n)];
                            line = " \t" + replaceAll(line, " ", "  \t ") + "\t ";
                        }
                        return joinLines(l);
                    }},
        LenientCase{"ControlBytesBeforeNumbers",
                    [](auto& l) {
                        // Six control bytes, none of them the Ctrl-Z, in front of the current
                        // player's number. The explicit length matters on the next line, where the
                        // second of three bytes is zero and a plain literal would stop there.
                        l[1] = std::string("\x01\x02\x0b\x0c\x1b\x1f", 6) + l[1];
                        l[2] = std::string(" \0\t", 3) + l[2];
                        return joinLines(l);
                    }},
        LenientCase{"HoleValuesSpreadOverLines",
                    [](auto& l) {
                        // Every value of hole 7 lands on a line of its own: line ends count as
                        // blanks between numbers, and a hole is complete only when its values are,
                        // not when its line is.
                        std::string& line = l[holeLineIndex(3, 7)];
                        line = replaceAll(line, " ", "\r\n");
                        return joinLines(l);
                    }},
        LenientCase{"TextAfterEachValueLine",
                    [](auto& l) {
                        // Each addition begins with a blank or a tab, which ends the number before
                        // it. The rest of the line is then skipped. Without that separator the
                        // letters would touch the digits and the integer would be refused, as "1a"
                        // is.
                        l[1] += " joueur courant";
                        l[2] += "\tjoueurs 99";
                        l[turnLine(3)] += " tour";
                        l[winnerLine(3)] += " gagnant x";
                        return joinLines(l);
                    }},
        LenientCase{"TextAfterTheList", [](auto& l) { l[listLine(3)] += "7 8 fin de liste"; return joinLines(l); }},
        LenientCase{"TextAfterTheNinthValue",
                    [](auto& l) {
                        // The extra numbers look like valid values, so a loader that did not skip
                        // to the next line after the ninth would take 99 as the start of the next
                        // hole.
                        for (int n = 1; n <= HoleCount; ++n) l[holeLineIndex(3, n)] += " 99 -99 texte";
                        return joinLines(l);
                    }},
        LenientCase{"TextAfterTheLastHole",
                    [](auto& l) { return joinLines(l) + "des lignes en trop\r\n12 x\r\n\x1a" "abc"; }},
        LenientCase{"CtrlZAfterTheLastHole", [](auto& l) { return joinLines(l) + "\x1a" "9 9 9\r\n"; }},
        LenientCase{"CtrlZRightAfterTheLastValue",
                    [](auto& l) {
                        std::string text = joinLines(l);
                        // Cuts the final "\r\n", so that the Ctrl-Z added next comes directly
                        // after the last digit and has to end both the number and the file.
                        text.resize(text.size() - 2);
                        return text + "\x1a\r\n";
                    }},
        LenientCase{"EndRightAfterTheLastValue",
                    [](auto& l) {
                        std::string text = joinLines(l);
                        // With the final "\r\n" cut, the last number is ended by the end of the
                        // file itself.
                        text.resize(text.size() - 2);
                        return text;
                    }},
        LenientCase{"CarriageReturnsAloneEverywhere",
                    [](auto& l) {
                        std::string text;
                        // Joined by hand because joinLines ends its lines with two bytes; here a
                        // carriage return alone must do.
                        for (const std::string& line : l) text += line + "\r";
                        return text;
                    }},
        LenientCase{"SignsAndLeadingZeros", [](auto& l) {
                        // The game's current player is 3, so "+0003" is the same value written
                        // otherwise.
                        l[1] = "+0003";
                        // This replacement acts only while hole 1's line contains "20 120";
                        // replaceAll leaves a line without it as it is, and the case would then
                        // test the sign on the current player alone.
                        l[holeLineIndex(3, 1)] = replaceAll(l[holeLineIndex(3, 1)], "20 120", "+020 0120");
                        return joinLines(l);
                    }}),
    [](const testing::TestParamInfo<LenientCase>& info) { return std::string(info.param.label); });

// The names follow the current player and the count, so lines[3] is player 1's. Twenty-six letters
// are cut after T, and the "7 8" at the end must be dropped with the rest of the line. If it were
// left, the next name would be read from there.
TEST(LoadNames, LongNameGivesItsFirstTwentyCharactersAndTheRestOfTheLineIsIgnored) {
    StoredGame game = sampleGame(3);
    std::vector<std::string> lines = fileLines(game);
    lines[3] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 7 8";
    // Exactly twenty characters, the longest name that is kept whole: the reader stops at the
    // maximum here, with only the line end left to skip.
    lines[4] = "12345678901234567890";
    GameState loaded;
    ASSERT_EQ(loadLines(lines, loaded).status, 0);
    EXPECT_EQ(loaded.playerNames[1].str(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(loaded.playerNames[2].str(), "12345678901234567890");
    EXPECT_EQ(loaded.playerNames[3].str(), "Joueur C");
    EXPECT_EQ(loaded.turnState, AwaitSelection);
}

// Both bytes would end a text when read back: the carriage return would cut the name after "x",
// and the Ctrl-Z would end the whole file. The save must therefore put a blank in place of each.
TEST(LoadNames, CarriageReturnAndCtrlZTypedIntoANameLoadBackAsBlanks) {
    StoredGame game = sampleGame(2);
    game.playerNames[1] = std::string("x\ry\x1az");
    TempDir dir;
    ASSERT_EQ(save(game, dir / "G.IND").status, 0);
    GameState loaded;
    ASSERT_EQ(load(dir / "G.IND", loaded).status, 0);
    EXPECT_EQ(loaded.playerNames[1].str(), "x y z");
    // The next name and the board show that the lines after the odd name are still read in their
    // places.
    EXPECT_EQ(loaded.playerNames[2].str(), "Joueur B");
    EXPECT_EQ(loaded.board, game.board);
    // The name in play was given as read-only: it keeps what was typed.
    EXPECT_EQ(game.playerNames[1].str(), "x\ry\x1az");
}

// The picture of the given holes' outlines alone on a cleared screen.
std::vector<int> outlinePicture(const Board& board, int holes) {
    headless::run([&] {
        platform::openSurface();
        platform::clearSurface();
        for (int n = 1; n <= holes; ++n) drawHoleOutline(board, static_cast<std::int16_t>(n));
    });
    std::vector<int> picture;
    for (int y = 0; y < platform::SurfaceHeight; ++y)
        for (int x = 0; x < platform::SurfaceWidth; ++x) picture.push_back(headless::pixel(x, y));
    return picture;
}

// Reads the surface as the last run left it, row by row: the pixel at (x, y) is at index y *
// SurfaceWidth + x, the same order as in outlinePicture, so that two pictures can be compared
// directly.
std::vector<int> currentPicture() {
    std::vector<int> picture;
    for (int y = 0; y < platform::SurfaceHeight; ++y)
        for (int x = 0; x < platform::SurfaceWidth; ++x) picture.push_back(headless::pixel(x, y));
    return picture;
}

TEST(LoadOutlines, ScreenHoldsNothingButTheRingsOfAllHolesInWhite) {
    const StoredGame game = sampleGame(6);
    TempDir dir;
    writeFile(dir / "G.IND", joinLines(fileLines(game)));
    // Taken before the load because it draws on the same surface that the load is judged by.
    const std::vector<int> expected = outlinePicture(game.board, HoleCount);

    GameState loaded;
    int colourAfter = -1;
    // The game is loaded directly, inside a run that opens the surface first, so that there is
    // something for the load to clear.
    const int status = headless::run([&] {
        platform::openSurface();
        // Something on the screen before: the load must clear it.
        platform::setDrawColour(4);
        // A diagonal from corner to corner: whatever part of the screen the load failed to clear
        // would keep some of it.
        platform::drawLine(0, 0, 639, 479);
        loadGame(loaded, FileName(dir / "G.IND"), false, ShownLoad);
        // Read within the run, right after the load, to record the colour the load leaves set.
        colourAfter = platform::currentDrawColour();
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(colourAfter, 15);
    // Compared as a plain truth value: a failed EXPECT_EQ would try to print two lists of pixels.
    EXPECT_TRUE(currentPicture() == expected);
}

TEST(LoadOutlines, EachRingIsDrawnOnceItsHoleLineIsRead) {
    // Hole 50 holds a piece of no branch: the load stops there, with 49 rings on the screen.
    StoredGame game = sampleGame(2);
    // The lines are made from the valid game first. Only then is hole 50 given its bad occupant
    // and its one line rewritten, so the 49 holes before it are sound.
    std::vector<std::string> lines = fileLines(game);
    game.board[50].occupant = 9;
    lines[holeLineIndex(2, 50)] = holeLine(game.board[50]);
    // The reference stops at ring 49: a load that drew a ring before checking its hole would show
    // a fiftieth, and one that drew them all at the end would show none.
    const std::vector<int> expected = outlinePicture(game.board, 49);

    GameState loaded;
    const Outcome outcome = loadLines(lines, loaded);
    EXPECT_EQ(outcome.status, 106);
    EXPECT_TRUE(currentPicture() == expected);
}

// Three players chosen, three names typed, OK, then OK again on the summary.
constexpr const char* ThreePlayersScript =
    "click 285 205\n"
    "type Alice\n"
    "key down\n"
    "type Bob\n"
    "key down\n"
    "type Chlo\xc3\xa9\n"
    "click 315 347\n"
    "click 315 347\n";

// The file says two players and the script chooses three, so each value checked below shows which
// of the two it came from: count, names and owners from the dialog, current player and board from
// the file.
TEST(LoadNewGame, PlayerSetupRunsInsideTheReadAndTheScreenIsClearedAfterIt) {
    // As the template holds it: nobody listed as finished.
    StoredGame file = sampleGame(2);
    std::vector<std::string> lines = fileLines(file);
    // The list starts with how many players it names, so "0 " is a list of nobody.
    lines[listLine(2)] = "0 ";
    const std::vector<int> expected = outlinePicture(file.board, HoleCount);

    GameState loaded;
    // All flags start cleared, so the three set ones expected below must have been set during the
    // load.
    loaded.activeFlags = {{0, 0, 0, 0, 0, 0}};
    const Outcome outcome = loadLines(lines, loaded, true, ThreePlayersScript);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(loaded.playerCount, 3);
    EXPECT_EQ(loaded.playerNames[1].str(), "Alice");
    EXPECT_EQ(loaded.playerNames[2].str(), "Bob");
    // The script types the é as two UTF-8 bytes, while the name in the game holds it as the single
    // byte 0x82.
    EXPECT_EQ(loaded.playerNames[3].str(), "Chlo\x82");
    EXPECT_EQ(loaded.branchOwners, (BranchOwners{{1, 1, 2, 2, 3, 3}}));
    EXPECT_EQ(loaded.activeFlags, (ActiveFlags{{1, 1, 1, 0, 0, 0}}));
    EXPECT_EQ(loaded.currentPlayer, 1);
    // The dialog changes who plays, not where the pieces stand: the board is still the file's.
    EXPECT_EQ(loaded.board, file.board);
    // Exactly the 121 rings, with nothing left of the dialog.
    EXPECT_TRUE(currentPicture() == expected);
}

TEST(LoadNewGame, FinishedListActsOnTheFlagsTheDialogHasJustSet) {
    StoredGame file = sampleGame(6);
    // "1 3 " names one finished player, number 3. Since three players are chosen in the dialog,
    // the expected flags are 1, 1, 0.
    std::vector<std::string> lines = fileLines(file);
    lines[listLine(6)] = "1 3 ";  // applied before the dialog, the dialog would make player 3 active again
    lines[1] = "2";
    GameState loaded;
    const Outcome outcome = loadLines(lines, loaded, true, ThreePlayersScript);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(loaded.playerCount, 3);
    // Players 1 and 2 are active through the dialog and player 3 is cleared by the list
    // afterwards. The other order would give 1, 1, 1.
    EXPECT_EQ(loaded.activeFlags, (ActiveFlags{{1, 1, 0, 0, 0, 0}}));
    EXPECT_EQ(loaded.currentPlayer, 2);
}

TEST(LoadNewGame, WinnerIsCheckedAgainstTheCountChosenInTheDialog) {
    // Six players in the file, three chosen: a winner of 5 no longer names a player.
    std::vector<std::string> lines = fileLines(sampleGame(6));
    // 5 would be accepted for the six players the file announces, but not for the three that the
    // script chooses. The refusal therefore shows that the check uses the later count.
    lines[winnerLine(6)] = "5";
    GameState loaded;
    const Outcome outcome = loadLines(lines, loaded, true, ThreePlayersScript);
    EXPECT_EQ(outcome.status, 106);
    EXPECT_EQ(outcome.output, reportLine(106, outcome.file));
}

TEST(LoadNewGame, StartingPlayerWhoCannotExistInEveryGameIsRefusedBeforeTheDialog) {
    std::vector<std::string> lines = fileLines(sampleGame(6));
    // A game can have as few as two players, so a new game may start only with player 1 or 2. The
    // number 2 is accepted in the test of the finished list above; 3 is the first one refused.
    lines[1] = "3";
    GameState loaded;
    const Outcome outcome = loadLines(lines, loaded, true, ThreePlayersScript);
    EXPECT_EQ(outcome.status, 106);
    // Still the file's six: the count had been read when the load stopped, and the script's choice
    // of three was never applied.
    EXPECT_EQ(loaded.playerCount, 6);
    // No dialog was drawn.
    EXPECT_TRUE(currentPicture() == std::vector<int>(640 * 480, 0));
}

}  // namespace

namespace {

TEST(LoadTemplate, TheGamesTemplateLoadsAsANewGameAndSavesBackToItsBoard) {
    // The folder comes from a macro set when the test is built, so the real template is found
    // whatever directory the test runs from.
    const std::string templatePath = std::string(TRIZELLE_SOURCE_DIR) + "/data/trizel2.ind";
    GameState loaded;
    // The script chooses four players and types a name for the first one only, then confirms both
    // screens.
    const Outcome outcome =
        load(templatePath, loaded, true, "click 345 205\ntype A\nclick 315 347\nclick 315 347\n");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(loaded.playerCount, 4);
    EXPECT_EQ(loaded.playerNames[1].str(), "A");
    EXPECT_EQ(loaded.activeFlags, (ActiveFlags{{1, 1, 1, 1, 0, 0}}));
    EXPECT_EQ(loaded.branchOwners, (BranchOwners{{1, -1, 2, 3, -1, 4}}));
    EXPECT_TRUE(currentPicture() == outlinePicture(loaded.board, HoleCount));

    // Saved at once and loaded as a saved game, it is the same game.
    TempDir dir;
    // A copy taken before saving, used both as what is written and as what the second load is
    // compared with.
    const StoredGame game = loaded;
    ASSERT_EQ(save(game, dir / "NEUF.IND").status, 0);
    GameState again;
    // Loaded without asking for players this time, so the names, count and flags must come from
    // the file that was just saved.
    ASSERT_EQ(load(dir / "NEUF.IND", again).status, 0);
    expectLoaded(again, game);
}

}  // namespace

namespace {

// Game files know no screen: the loader runs the steps it is handed, in the order of the read.
TEST(LoadScreenSteps, PlayersAreSetUpAfterTheNamesAndEachHoleIsShownAsSoonAsItIsRead) {
    // The same file is loaded both ways. The hole steps must be identical, and the only difference
    // is the one players step in front of them.
    for (bool askPlayers : {true, false}) {
        const StoredGame game = sampleGame(3);
        TempDir dir;
        writeFile(dir / "G.IND", joinLines(fileLines(game)));
        std::vector<std::string> steps;
        // Stands in for the real screen steps: it notes each call in order, together with what had
        // already been read at that moment.
        const LoadScreen recording{
            [&](BranchOwners& owners, std::int16_t& count, ActiveFlags& flags, PlayerNames& names, const RuleSet&) {
                // The count and the last name are taken at the time of the call, so the expected
                // "players 3 Joueur C" proves that all three names were read before the players
                // are set up.
                steps.push_back("players " + std::to_string(count) + " " + names[3].str());
                // This step replaces the dialog, so it has to do the dialog's sharing out of
                // branches; the owners are checked at the end in both passes.
                assignBranches(count, owners, flags);
            },
            [&](const Board& board, std::int16_t hole) {
                const bool read = board[hole] == game.board[hole];
                // A hole that still equals an empty Hole has not been read yet. The test for the
                // last hole comes first so that the board is never indexed past its end.
                const bool nextUnread = hole == HoleCount || board[hole + 1] == Hole{};
                steps.push_back("hole " + std::to_string(hole) + (read && nextUnread ? "" : " out of turn"));
            }};
        GameState loaded;
        // The script is empty because the recording steps ask for no input.
        const int status = headless::runScript("", [&] {
            platform::openSurface();
            loadGame(loaded, FileName(dir / "G.IND"), askPlayers, recording);
        });
        ASSERT_EQ(status, 0);
        std::vector<std::string> expected;
        // One step for the players at most, and before any hole: a players step that came late or
        // twice would make the lists differ.
        if (askPlayers) expected.push_back("players 3 Joueur C");
        for (int n = 1; n <= HoleCount; ++n) expected.push_back("hole " + std::to_string(n));
        EXPECT_EQ(steps, expected) << "asking for players: " << askPlayers;
        EXPECT_EQ(loaded.branchOwners, (BranchOwners{{1, 1, 2, 2, 3, 3}}));
    }
}

}  // namespace
