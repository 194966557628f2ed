// The real game and scripts/play.sh where no display is: the usage and the version still come,
// the game itself stays silent, and play.sh says in one line why the window cannot open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int status;
    std::string output;  // standard output and error together
};

// Runs a command in a scratch folder with no display of any kind in its environment.
Ran runWithoutDisplay(const std::vector<std::string>& command, const ScratchFolder& scratch) {
    Launch launch;
    launch.command = command;
    launch.folder = scratch.path().string();
    launch.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    launch.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    launch.output = (scratch.path() / "output.txt").string();
    const int status = runToEnd(launch);
    return {status, readFile(scratch.path() / "output.txt")};
}

struct GameCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string outputStart;  // empty: no output at all
};

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

const GameCase GameCases[] = {
    {"NoArgumentEndsSilently", {}, 1, ""},
    {"PaceEndsSilently", {"250"}, 1, ""},
    {"UnknownOptionIsAnArgumentAsBefore", {"--hint"}, 1, ""},
    {"HelpNeedsNoDisplay", {"--help"}, 0, "Utilisation : trizelle [CADENCE] [OPTION]...\n"},
    {"HelpAfterThePace", {"250", "--help"}, 0, "Utilisation : trizelle [CADENCE] [OPTION]...\n"},
    {"VersionNeedsNoDisplay", {"--version"}, 0, "trizelle " TRIZELLE_VERSION "\n"},
};

class GameWithoutDisplay : public testing::TestWithParam<GameCase> {};

TEST_P(GameWithoutDisplay, AnswersOrEndsAsBefore) {
    const GameCase& c = GetParam();
    ScratchFolder scratch;
    std::vector<std::string> command{TRIZELLE_GAME};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const Ran ran = runWithoutDisplay(command, scratch);
    EXPECT_EQ(ran.status, c.status);
    if (c.outputStart.empty()) {
        EXPECT_EQ(ran.output, "");
    } else {
        EXPECT_EQ(ran.output.rfind(c.outputStart, 0), 0u) << ran.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, GameWithoutDisplay, testing::ValuesIn(GameCases),
                         [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

TEST(PlayScriptWithoutDisplay, SaysInOneLineWhyBeforeBuildingAnything) {
    ScratchFolder scratch;
    const Ran ran = runWithoutDisplay({"bash", std::string(TRIZELLE_SOURCE_DIR) + "/scripts/play.sh"}, scratch);
    EXPECT_NE(ran.status, 0);
    ASSERT_FALSE(ran.output.empty());
    EXPECT_EQ(ran.output.find('\n'), ran.output.size() - 1) << ran.output;
    EXPECT_NE(ran.output.find("DISPLAY"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("window"), std::string::npos) << ran.output;
}

}  // namespace
}  // namespace desktop_test
