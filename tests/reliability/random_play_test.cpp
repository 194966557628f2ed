// Long random games on the headless machine: after every completed action the game record, the
// picture and every file saved so far must be sound, and the whole script played at once must end
// as the session did. bench/random_play_bench runs the same sessions by the million.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "in_process_game.h"
#include "random_session.h"
#include "work_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// An unset or empty variable gives the fallback. Text that does not begin with a number gives 0
// instead, because that is what atoll makes of it.
long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text == nullptr || *text == '\0' ? fallback : std::atoll(text);
}

class RandomPlay : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlay, EveryActionLeavesTheGameAndItsSavedFilesSound) {
    const int playerCount = GetParam();
    // The default ranges stay apart for the four player counts: two players start at seed 2001,
    // six at 6001. A seed set in the environment applies to all of them alike.
    const auto firstSeed = static_cast<std::uint64_t>(fromEnvironment("TRIZELLE_RANDOM_SEED", 1000 * playerCount + 1));
    const int actions = static_cast<int>(fromEnvironment("TRIZELLE_RANDOM_ACTIONS", 150));
    const int sessions = static_cast<int>(fromEnvironment("TRIZELLE_RANDOM_GAMES", 4));

    WorkFolder folder("random-play");
    const Outcome templateGame = loadSaved("trizel2.ind");
    ASSERT_EQ(templateGame.status, 0);
    const Board geometry = templateGame.state.board;
    const std::vector<std::string> kept = prepareRandomPlayFolder(folder, geometry);

    Figures figures;
    for (int s = 0; s < sessions; ++s) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(s);
        Session session(seed, playerCount, actions, folder, geometry, kept, figures);
        const std::string fault = session.play(true);
        if (!fault.empty()) {
            // The folder is named by the seed, so a repeated failure replaces its own earlier
            // copy. The games are forgotten before copying, as play() does before it runs, so that
            // script.txt starts from the same folder as the session did.
            const fs::path keep = folder.origin() / ("random-play-failure-" + std::to_string(seed));
            fs::remove_all(keep);
            folder.forgetGames();
            folder.copyTo(keep);
            writeBytes(keep / "script.txt", session.script());
            FAIL() << fault << "\nseed " << seed << " (replay: TRIZELLE_RANDOM_SEED=" << seed
                   << " TRIZELLE_RANDOM_GAMES=1 TRIZELLE_RANDOM_ACTIONS=" << actions << ", or run trizelle-headless "
                   << session.pace() << " < script.txt in " << keep.string() << ")\nactions:\n"
                   << session.history();
        }
        if (fromEnvironment("TRIZELLE_RANDOM_VERBOSE", 0) != 0)
            std::cout << "seed " << seed << ", pace " << session.pace() << ":\n" << session.history();
    }
    std::cout << "[random play] " << playerCount << " players, seeds " << firstSeed << ".." << firstSeed + sessions - 1
              << ": " << figures.summary() << "\n";
    // play(true) adds one to this figure only when it reaches the replay, so equal counts show
    // that each session got that far.
    EXPECT_EQ(figures.replaysCompared, sessions);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, RandomPlay, ::testing::Values(2, 3, 4, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The text becomes part of the test name, such as "2Players";
                             // GoogleTest needs it unique and free of blanks and punctuation.
                             return std::to_string(info.param) + "Players";
                         });

}  // namespace
}  // namespace reliability
