// trizelle-headless run as a process, as outside tests run it: script on standard input, the
// game's files in the current directory, the game's exit status.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "control/command_line.h"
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
                      StatusCase{"unknown_option_plays", "menu 6\n", "--hint", 1},
                      StatusCase{"unknown_option_script_error", "nonsense\n", "--hint", 64},
                      StatusCase{"break", "menu 1\nbreak\n", "", 255}, StatusCase{"close", "close\n", "", 1}),
    [](const auto& info) { return std::string(info.param.what); });

// The usage and the version come before the script is read: a script that cannot be parsed, or
// one that never ends, does not hold them up.
struct AnswerCase {
    const char* what;
    std::string arguments;
    std::string out;
};

class HeadlessAnswer : public HeadlessProgram, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HeadlessAnswer, ComesBeforeTheScript) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    EXPECT_EQ(run("nonsense\n", GetParam().arguments), 0);
    EXPECT_EQ(scenario::readFile(folder.path() / "out.txt"), GetParam().out);
    EXPECT_EQ(scenario::readFile(folder.path() / "err.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, HeadlessAnswer,
                         ::testing::Values(AnswerCase{"help", "--help", usageText("trizelle-headless")},
                                           AnswerCase{"help_after_the_pace", "250 --help",
                                                      usageText("trizelle-headless")},
                                           AnswerCase{"version", "--version", versionText("trizelle-headless")}),
                         [](const auto& info) { return std::string(info.param.what); });

// As from a terminal: standard input stays open and nothing comes.
TEST_F(HeadlessProgram, HelpDoesNotWaitForTheScript) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const std::string out = (folder.path() / "out.txt").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        close(input[1]);
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        execl(Executable.c_str(), Executable.c_str(), "--help", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    // The write end stays open while the program runs; a program that read its script first would
    // wait for ever, and is stopped after a minute.
    int status = 0;
    pid_t ended = 0;
    for (int tenths = 0; tenths < 600 && ended == 0; ++tenths) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(input[1]);
    ASSERT_NE(ended, 0) << "the program waited for its script";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(scenario::readFile(folder.path() / "out.txt"), usageText("trizelle-headless"));
}

// An options file that is no regular file of a sensible size is refused at once, in one line,
// before the script is read: a FIFO without a writer once held the program for ever, a device
// and a huge file were read without end. Each run is stopped after half a minute.
struct OptionsFileCase {
    const char* what;
    std::string path;  // made in the game's folder when relative
    std::string why;
};

class HeadlessOptionsFile : public HeadlessProgram, public ::testing::WithParamInterface<OptionsFileCase> {};

TEST_P(HeadlessOptionsFile, IsRefusedInOneLineWithStatus64) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    const OptionsFileCase& c = GetParam();
    const bool made = !c.path.starts_with("/");
    const std::string path = made ? (folder.path() / c.path).string() : c.path;
    if (c.path == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (c.path == "folder") std::filesystem::create_directory(path);
    if (c.path == "huge") {
        // Sparse: 3 GiB of nothing on the disk.
        std::ofstream(path).close();
        ASSERT_EQ(truncate(path.c_str(), off_t{3} << 30), 0);
    }
    std::ofstream(folder.path() / "script.txt") << "menu 6\n";
    const std::string command = "cd '" + folder.path().string() + "' && timeout -s KILL 30 '" + Executable +
                                "' --options '" + path + "' < script.txt > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 64);
    const std::string problems = scenario::readFile(folder.path() / "err.txt");
    EXPECT_EQ(problems.substr(0, problems.find('\n') + 1),
              "trizelle-headless : le fichier d'options " + path + " " + c.why + "\n");
    EXPECT_EQ(scenario::readFile(folder.path() / "out.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeadlessOptionsFile,
    ::testing::Values(OptionsFileCase{"fifo", "fifo", "n'est pas un fichier ordinaire"},
                      OptionsFileCase{"zeros", "/dev/zero", "n'est pas un fichier ordinaire"},
                      OptionsFileCase{"random_bytes", "/dev/urandom", "n'est pas un fichier ordinaire"},
                      OptionsFileCase{"folder", "folder", "est un dossier"},
                      OptionsFileCase{"huge", "huge", "dépasse 64 Kio (65536 octets)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HeadlessProgram, MissingTemplateReportsErrorTwo) {
    ASSERT_TRUE(std::filesystem::exists(Executable));
    std::filesystem::remove(folder.path() / "trizel2.ind");
    EXPECT_EQ(run("menu 1\nwait 100\n"), 2);
    EXPECT_NE(scenario::readFile(folder.path() / "out.txt"), "");
}

}  // namespace
