// trizelle-headless run as a process, as outside tests run it: script on standard input, the
// game's files in the current directory, the game's exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "opening.h"
#include "scenario.h"

namespace {

const std::string Executable = std::string(TRIZELLE_BINARY_DIR) + "/game/trizelle-headless";

class HeadlessProgram : public ::testing::Test {
protected:
    scenario::GameFolder folder;

    int run(const std::string& script, const std::string& arguments = "") {
        std::ofstream(folder.path() / "script.txt", std::ios::binary) << script;
        const std::string command = "cd '" + folder.path().string() + "' && '" + Executable + "' " + arguments +
                                    " < script.txt > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status);
    }
};

TEST_F(HeadlessProgram, ExampleScriptSavesTheStepAndQuits) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    opening::Opening o;
    o.check();
    const std::string script = "menu 1\ntype Alice\nkey down\ntype Bob\nclick 315 347\nclick 315 347\nhole " +
                               std::to_string(o.stepFrom) + "\nhole " + std::to_string(o.stepTo) +
                               "\nmenu 2\ntype step.ind\nclick 265 347\nmenu 6\n";
    EXPECT_EQ(run(script), 1);
    scenario::GameFile expected = o.board;
    expected.movePiece(o.stepFrom, o.stepTo);
    expected.currentPlayer = 2;
    expected.names = {"Alice", "Bob"};
    expected.finished = {3, 4, 5, 6};
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "STEP.IND"));
    EXPECT_EQ(scenario::readFile(folder.path() / "STEP.IND"), expected.text());
    EXPECT_EQ(scenario::readFile(folder.path() / "out.txt"), "");
}

struct StatusCase {
    const char* what;
    std::string script;
    std::string arguments;
    int status;
};

class HeadlessStatus : public HeadlessProgram, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HeadlessStatus, EndsAsTheGameDoes) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    EXPECT_EQ(run(GetParam().script, GetParam().arguments), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HeadlessStatus,
    ::testing::Values(StatusCase{"script_runs_out", "wait 100\n", "", 0},
                      StatusCase{"script_runs_out_in_a_game", scenario::newTwoPlayerGame("A", "B"), "250", 0},
                      StatusCase{"quit", "menu 6\n", "", 1}, StatusCase{"quit_with_arguments", "menu 6\n", "1 2", 1},
                      StatusCase{"break", "menu 1\nbreak\n", "", 255}, StatusCase{"close", "close\n", "", 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HeadlessProgram, MissingTemplateReportsErrorTwo) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    std::filesystem::remove(folder.path() / "trizel2.ind");
    EXPECT_EQ(run("menu 1\nwait 100\n"), 2);
    EXPECT_NE(scenario::readFile(folder.path() / "out.txt"), "");
}

}  // namespace
