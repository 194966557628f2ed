// How the program ends from a script: a break at a key read, a close request, "Quitter".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "control/game.h"
#include "opening.h"
#include "platform/headless/headless.h"
#include "scenario.h"

namespace {

// Plays scripts to their end and compares the status that play() returns: 255 after a break, 1
// after a close request or a quit. The table covers endings that need only a script, while the two
// tests after it first spoil a file in the game folder.
struct EndCase {
    const char* what;
    std::string script;
    int status;
};

class ProgramEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, EndsWithItsStatus) {
    scenario::GameFolder folder;
    EXPECT_EQ(scenario::play(GetParam().script), GetParam().status);
}

// Both constants have to stand above the table, whose rows are built from them.
const opening::Opening o;
const std::string start = scenario::newTwoPlayerGame("Alice", "Bob");

INSTANTIATE_TEST_SUITE_P(
    Scripts, ProgramEnd,
    ::testing::Values(EndCase{"break_in_player_setup", "menu 1\nbreak\nwait 100\n", 255},
                      EndCase{"break_in_file_name_dialog", "menu 3\nbreak\nwait 100\n", 255},
                      EndCase{"close_at_main_menu", "close\nwait 100\n", 1},
                      EndCase{"close_in_a_game", start + scenario::holeClick(o.stepFrom) + "close\nwait 100\n", 1},
                      EndCase{"quit_at_main_menu", "menu 6\n", 1},
                      EndCase{"quit_in_a_game", start + scenario::menuClick(6), 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ProgramEndFiles, MissingTemplateEndsWithItsErrorNumber) {
    scenario::GameFolder folder;
    // The path is relative, so the folder must be set up first for the right copy to be removed.
    std::filesystem::remove("trizel2.ind");
    EXPECT_EQ(scenario::play("menu 1\nwait 100\n"), 2);
}

TEST(ProgramEndFiles, GameFileWithoutItsHeaderEndsWithStatusOne) {
    scenario::GameFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. Binary mode keeps the line ending as written.
    std::ofstream("BAD.IND", std::ios::binary) << "not a game\r\n";
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("BAD.IND")), 1);
    EXPECT_FALSE(headless::surfaceOpen());
}

}  // namespace
