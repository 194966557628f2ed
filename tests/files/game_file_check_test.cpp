// The check of a saved game gives the very verdict of the loader, on every file the fuzzer keeps
// and on the edges of the format, without drawing anything.
#include "files/game_file_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files_test_support.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"

using namespace filestest;

namespace {

namespace fs = std::filesystem;

// Gives the same bytes to the loader and to `savedGameFault`, and compares both the status and the
// printed report. `bothVerdicts` is the common path, used for the fuzz corpus as it stands and for
// a good three-player file with an edit made to its lines. The last two tests call the check
// directly, to show that it leaves an open screen untouched and passes on the system's code for a
// missing file.
struct Verdicts {
    int loader = -1;
    std::string loaderReport;
    int check = -1;
    std::string checkReport;
};

// Both sides read one file under one name, because the report line carries the name and two paths
// would make equal faults look different. `load` has ended its own capture before the second one
// starts. The loaded game itself is dropped; only the verdict matters here.
Verdicts bothVerdicts(const std::string& bytes) {
    TempDir dir;
    const std::string name = dir / "GAME.IND";
    writeFile(name, bytes);
    Verdicts verdicts;
    GameState loaded;
    const Outcome outcome = load(name, loaded);
    verdicts.loader = outcome.status;
    verdicts.loaderReport = outcome.output;
    testing::internal::CaptureStdout();
    verdicts.check = savedGameFault(FileName(name));
    verdicts.checkReport = testing::internal::GetCapturedStdout();
    return verdicts;
}

std::vector<fs::path> corpus() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(TRIZELLE_SOURCE_DIR "/tests/reliability/fuzz/corpus"))
        if (e.is_regular_file()) files.push_back(e.path());
    // Sorted so that failures come in the same order on every run and machine.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SavedGameFault, AgreesWithTheLoaderOnEveryFileOfTheFuzzCorpus) {
    const std::vector<fs::path> files = corpus();
    ASSERT_FALSE(files.empty());
    int loadable = 0;
    for (const fs::path& file : files) {
        const Verdicts verdicts = bothVerdicts(readFile(file));
        EXPECT_EQ(verdicts.check, verdicts.loader) << file.filename();
        EXPECT_EQ(verdicts.checkReport, verdicts.loaderReport) << file.filename();
        // The comparison adds 1 for a file the loader accepts and 0 for one it refuses.
        loadable += verdicts.loader == 0;
    }
    // Both kinds must be there, or the agreement would say little.
    EXPECT_GT(loadable, 0);
    // Strictly less than the number of files means that at least one was refused.
    EXPECT_LT(loadable, static_cast<int>(files.size()));
}

// `edit` changes the lines in place before they are joined; `status` is what both the loader and
// the check must then give.
struct EdgeCase {
    const char* label;
    std::function<void(std::vector<std::string>&)> edit;
    int status;
};

class SavedGameEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(SavedGameEdge, GivesTheLoadersStatus) {
    StoredGame game = sampleGame(3);
    // Puts a player of the game itself on the finished list, beside the unused seats.
    game.activeFlags[2] = 0;
    std::vector<std::string> lines = fileLines(game);
    GetParam().edit(lines);
    const Verdicts verdicts = bothVerdicts(joinLines(lines));
    // Each side is held to the written status, not just to the other, so a mistake they share
    // still fails.
    EXPECT_EQ(verdicts.loader, GetParam().status);
    EXPECT_EQ(verdicts.check, GetParam().status);
}

// The lambda outlives this call, so it must copy the index and the pointer; the text has to be a
// string literal or live as long as the case.
EdgeCase edit(const char* label, int index, const char* text, int status) {
    return {label, [=](auto& l) { l[static_cast<std::size_t>(index)] = text; }, status};
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SavedGameEdge,
    testing::Values(EdgeCase{"AsSaved", [](auto&) {}, 0},
                    // A saved game may be anybody's turn, where a new game starts with player 1 or 2.
                    edit("CurrentPlayerIsTheLast", 1, "3", 0), edit("CurrentPlayerAboveCount", 1, "4", 106),
                    edit("NotTheHeader", 0, "*Ne rien modifier*", 1), edit("CountFive", 2, "5", 106),
                    edit("TurnStateInAChain", turnLine(3), "3", 106),
                    edit("OnePlayerLeft", listLine(3), "5 1 2 4 5 6 ", 106),
                    edit("WinnerAboveCount", winnerLine(3), "4", 106),
                    edit("OccupantSeven", holeLineIndex(3, 40), "100 100 1 2 3 4 5 6 7", 106),
                    edit("HoleOffScreen", holeLineIndex(3, 121), "626 100 1 2 3 4 5 6 -1", 106),
                    EdgeCase{"EndsInTheBoard", [](auto& l) { l.resize(static_cast<std::size_t>(holeLineIndex(3, 60))); }, 106},
                    EdgeCase{"TextAfterTheBoard", [](auto& l) { l.push_back("n'importe quoi"); }, 0}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.label); });

// One accepted and one refused file are checked before the pixels are read, so drawing on either
// path would show.
TEST(SavedGameFault, DrawsNothingAndLeavesTheScreenOpen) {
    TempDir dir;
    writeFile(dir / "GAME.IND", joinLines(fileLines(sampleGame(2))));
    headless::runScript("", [&] {
        platform::openSurface();
        EXPECT_EQ(savedGameFault(FileName(dir / "GAME.IND")), 0);
        writeFile(dir / "BAD.IND", "*Ne rien modifier*\r\n");
        EXPECT_EQ(savedGameFault(FileName(dir / "BAD.IND")), 1);
        EXPECT_TRUE(headless::surfaceOpen());
        // Every second pixel both ways, 76,800 in all. The assertion leaves the lambda at the
        // first wrong one instead of reporting thousands.
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 640; x += 2) ASSERT_EQ(headless::pixel(x, y), 0) << x << "," << y;
    });
}

// Here the status is the errno value itself, and the report must name the path exactly as it was
// passed in.
TEST(SavedGameFault, AMissingFileGivesTheSystemsCode) {
    TempDir dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(savedGameFault(FileName(dir / "NONE.IND")), ENOENT);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), reportLine(ENOENT, dir / "NONE.IND"));
}

}  // namespace
