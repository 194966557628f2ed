// Shared helpers of the game file tests.
#include "files_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/player_setup_dialog.h"

namespace filestest {

namespace {

// Makes sample games and game files for the tests, and runs the loader and the saver on the
// scripted machine. `sampleGame` stands on `sampleBoard`, `fileLines` spells a game out as text
// and `joinLines` turns that text into bytes. `loadLines` puts such bytes in a scratch folder and
// goes through `load`. `load` and `save` open the surface inside the script and hand back its
// status with the captured output. GoogleTest allows one stdout capture at a time, so neither may
// be called while a test holds its own.
std::int16_t zoneBranch(int hole) {
    // Zone 1-10 starts branch 1, 51-60 branch 2, 41-50 branch 3, 31-40 branch 4, 21-30 branch 5,
    // 11-20 branch 6: the start zones of the game.
    static const std::int16_t branchOfZone[6] = {1, 6, 5, 4, 3, 2};
    // Integer division groups the holes by ten: hole 10 gives index 0 (branch 1), hole 11 index 1
    // (branch 6), hole 60 index 5 (branch 2).
    return hole <= 60 ? branchOfZone[(hole - 1) / 10] : EmptyHole;
}

}  // namespace

const LoadScreen ShownLoad{playerSetupDialog, drawHoleOutline};

Board sampleBoard() {
    // Picked by n % 6 for the left link: hole 6 gets 0, hole 4 gets 32767 and hole 5 gets -32768,
    // the two limits of a 16-bit number.
    static const std::int16_t oddLinks[] = {0, -1, 122, 200, 32767, -32768};
    Board board;
    for (int n = 1; n <= HoleCount; ++n) {
        Hole& h = board[n];
        // Hole 1 stands at (20, 120), hole 12 at (570, 120) and hole 13 starts the next row at
        // (20, 154).
        h.x = static_cast<std::int16_t>(20 + ((n - 1) % 12) * 50);
        h.y = static_cast<std::int16_t>(120 + ((n - 1) / 12) * 34);
        // These links are plain sums on n and may leave the board too: hole 1 gets -10 here.
        h.upRight = static_cast<std::int16_t>(n - 11);
        h.upLeft = static_cast<std::int16_t>(n - 12);
        h.right = static_cast<std::int16_t>(n + 1);
        h.left = oddLinks[n % 6];
        h.downRight = static_cast<std::int16_t>(n + 12);
        h.downLeft = static_cast<std::int16_t>(n + 11);
        h.occupant = zoneBranch(n);
    }
    return board;
}

StoredGame sampleGame(std::int16_t playerCount) {
    StoredGame game;
    game.board = sampleBoard();
    game.currentPlayer = 1;
    game.turnState = AwaitSelection;
    game.playerCount = playerCount;
    // Seats above the player count get flag 0, the same value as a finished player, so `fileLines`
    // lists them as finished too.
    for (int p = 1; p <= MaxPlayers; ++p) game.activeFlags[p] = p <= playerCount ? 1 : 0;
    for (int p = 1; p <= playerCount; ++p) game.playerNames[p] = std::string("Joueur ") + char('A' + p - 1);
    return game;
}

std::string holeLine(const Hole& h) {
    // Nine 16-bit numbers of at most six characters and eight blanks come to 62 characters, well
    // inside the buffer.
    char line[128];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d", h.x, h.y, h.upRight, h.upLeft, h.right, h.left,
                  h.downRight, h.downLeft, h.occupant);
    return line;
}

std::vector<std::string> fileLines(const StoredGame& game) {
    std::vector<std::string> lines{"*Ne pas modifier*", std::to_string(game.currentPlayer),
                                   std::to_string(game.playerCount)};
    for (int p = 1; p <= game.playerCount; ++p) lines.push_back(game.playerNames[p].str());
    lines.push_back(std::to_string(game.turnState));
    std::string list;
    int finished = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (game.activeFlags[p] == 0) {
            ++finished;
            list += std::to_string(p) + " ";
        }
    // The count comes first and each number is followed by a blank, so the line ends in one: "2 5
    // 6 " when only 5 and 6 are out.
    lines.push_back(std::to_string(finished) + " " + list);
    lines.push_back(std::to_string(game.winner));
    for (int n = 1; n <= HoleCount; ++n) lines.push_back(holeLine(game.board[n]));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path())) names.push_back(entry.path().filename());
    // A directory iterator gives no fixed order, so the tests could not compare the list unsorted.
    std::sort(names.begin(), names.end());
    return names;
}

Outcome load(const std::string& name, GameState& game, bool askPlayers, std::string_view script) {
    Outcome outcome;
    outcome.file = name;
    testing::internal::CaptureStdout();
    outcome.status = headless::runScript(script, [&] {
        platform::openSurface();
        loadGame(game, FileName(name), askPlayers, ShownLoad);
    });
    outcome.output = testing::internal::GetCapturedStdout();
    return outcome;
}

// The scratch folder goes away on return, after the load is over: `file` in the outcome then
// serves to build the expected report line, not to open the file again.
Outcome loadLines(const std::vector<std::string>& lines, GameState& game, bool askPlayers, std::string_view script) {
    TempDir dir;
    const std::string name = dir / "GAME.IND";
    writeFile(name, joinLines(lines));
    return load(name, game, askPlayers, script);
}

Outcome save(const StoredGame& game, const std::string& name) {
    Outcome outcome;
    outcome.file = name;
    testing::internal::CaptureStdout();
    outcome.status = headless::runScript("", [&] {
        platform::openSurface();
        saveGame(game, FileName(name));
    });
    outcome.output = testing::internal::GetCapturedStdout();
    return outcome;
}

std::string reportLine(int errorNumber, std::string_view name) {
    return "Erreur d'entree/sortie " + std::to_string(errorNumber) + " : fichier " + std::string(name) + "\n";
}

void expectLoaded(const GameState& loaded, const StoredGame& saved) {
    EXPECT_EQ(loaded.currentPlayer, saved.currentPlayer);
    EXPECT_EQ(loaded.playerCount, saved.playerCount);
    EXPECT_EQ(loaded.turnState, saved.turnState);
    EXPECT_EQ(loaded.winner, saved.winner);
    EXPECT_EQ(loaded.activeFlags, saved.activeFlags);
    // Expectations rather than assertions, so one run shows every field that differs.
    for (int p = 1; p <= saved.playerCount; ++p) EXPECT_EQ(loaded.playerNames[p].str(), saved.playerNames[p].str()) << p;
    for (int n = 1; n <= HoleCount; ++n) EXPECT_EQ(loaded.board[n], saved.board[n]) << "hole " << n;
}

}  // namespace filestest
