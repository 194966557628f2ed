// A process killed at random moments while it saves, again and again: the game file must always
// be one of the games saved whole, never a half-written one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files/game_file.h"
#include "in_process_game.h"
#include "platform/headless/headless.h"
#include "work_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

GameState gameNamed(const Board& board, const std::string& first, int currentPlayer) {
    GameState g;
    g.board = board;
    g.playerCount = 2;
    assignBranches(g.playerCount, g.branchOwners, g.activeFlags);
    g.currentPlayer = static_cast<std::int16_t>(currentPlayer);
    g.turnState = AwaitSelection;
    g.playerNames[1] = first;
    g.playerNames[2] = std::string_view("Second");
    return g;
}

// What a save may leave in the folder besides the games: a temporary file, for the moment
// between its complete writing and its renaming.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "GAME.IND" && name != "trizel2.ind" && name.rfind("WHOLE-", 0) != 0) found.push_back(name);
    }
    return found;
}

// Everything the child wrote into the pipe before it died: a "b" as each save begins, an "e" as
// it ends.
std::string markers(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

TEST(KillWhileSaving, TheGameFileIsAlwaysOneOfTheGamesSavedWhole) {
    const int rounds = std::atoi(std::getenv("TRIZELLE_KILL_ROUNDS") ? std::getenv("TRIZELLE_KILL_ROUNDS") : "150");
    WorkFolder folder("kill-while-saving");
    const Outcome templateGame = loadSaved("trizel2.ind");
    ASSERT_EQ(templateGame.status, 0);

    // Three games whose files differ: the one there before, and two that the child saves in turn.
    const GameState games[3] = {gameNamed(templateGame.state.board, "Before", 1),
                                gameNamed(templateGame.state.board, "Alternate one", 2),
                                gameNamed(templateGame.state.board, "Alternate two, longer", 1)};
    std::string whole[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = "WHOLE-" + std::to_string(i);
        ASSERT_EQ(saveState(games[i], name), 0);
        whole[i] = readBytes(name);
    }

    std::mt19937 random(20240611);
    int caughtMidSave = 0;
    int sawNewGame = 0;
    int leftRightAfter = 0;
    for (int round = 0; round < rounds; ++round) {
        writeBytes("GAME.IND", whole[0]);
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            for (int i = 1;; i = 3 - i) {
                if (write(channel[1], "b", 1) != 1) _exit(3);
                const int status = saveState(games[i], "GAME.IND");
                if (status != 0) _exit(status);
                if (write(channel[1], "e", 1) != 1) _exit(3);
            }
        }
        close(channel[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        kill(child, SIGKILL);
        int raw = 0;
        ASSERT_EQ(waitpid(child, &raw, 0), child);
        ASSERT_TRUE(WIFSIGNALED(raw)) << "the saving process ended by itself with status " << WEXITSTATUS(raw);
        const std::string progress = markers(channel[0]);
        close(channel[0]);
        if (!progress.empty() && progress.back() == 'b') ++caughtMidSave;

        ASSERT_TRUE(fs::is_regular_file("GAME.IND")) << "round " << round << ": the game file has gone";
        const std::string now = readBytes("GAME.IND");
        ASSERT_TRUE(now == whole[0] || now == whole[1] || now == whole[2])
            << "round " << round << ": the game file holds " << now.size() << " bytes of no whole game";
        const Outcome loaded = loadSaved("GAME.IND");
        ASSERT_EQ(loaded.status, 0) << "round " << round;
        if (now != whole[0]) ++sawNewGame;
        leftRightAfter += !leftovers(folder.path()).empty();

        // The next save into the folder takes away whatever the killed one left.
        ASSERT_EQ(saveState(games[0], "GAME.IND"), 0);
        const std::vector<std::string> left = leftovers(folder.path());
        ASSERT_TRUE(left.empty()) << "round " << round << ": the killed save left " << left.front()
                                  << ", and the next save did not take it away";
    }
    // Both kinds of moment must have been hit, or the test proved nothing.
    EXPECT_GT(caughtMidSave, 0);
    EXPECT_GT(sawNewGame, 0);
    std::cout << "[kill while saving] " << rounds << " kills, " << caughtMidSave << " in the middle of a save, "
              << sawNewGame << " after a save had gone through, " << leftRightAfter
              << " leaving a temporary file until the next save\n";
}

}  // namespace
}  // namespace reliability
