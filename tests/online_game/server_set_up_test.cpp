// The operator's set-up of a server for online games: the rooms' stream, made or brought up to date.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/online_game/online_game_fixture.h"

#ifdef TRIZELLE_ROOMS_TOOL
namespace onlinegame {
namespace {

using ServerSetUp = OnlineGameTest;

int runTool(const std::string& environment, const std::string& arguments, const std::filesystem::path& out) {
    const std::string command = environment + " '" + TRIZELLE_ROOMS_TOOL + "' " + arguments + " > '" + out.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ServerSetUp, OnlyTheOperatorSetsUpTheRoomsStream) {
    const std::filesystem::path out = folder.path() / "tool.txt";
    const std::string url = server->url();
    const std::string operatorPassword = std::string("TRZ_OPERATOR_PASSWORD=") + onlinetest::OperatorPassword;
    // The fixture made the stream already: doing it again only keeps its settings.
    EXPECT_EQ(runTool(operatorPassword, url, out), 0) << testsupport::readFile(out);
    EXPECT_EQ(runTool(operatorPassword, url + " 1", out), 0) << testsupport::readFile(out);
    EXPECT_EQ(runTool("TRZ_OPERATOR_PASSWORD=player", url, out), 1) << testsupport::readFile(out);
    EXPECT_NE(testsupport::readFile(out).find("le serveur refuse l'opérateur : TRZ_OPERATOR_PASSWORD n'est pas son mot de passe"),
              std::string::npos)
        << testsupport::readFile(out);
    EXPECT_EQ(runTool("TRZ_OPERATOR_PASSWORD=", url, out), 64);
    EXPECT_NE(testsupport::readFile(out).find("TRZ_OPERATOR_PASSWORD"), std::string::npos);
    EXPECT_EQ(runTool(operatorPassword, "http://127.0.0.1:1", out), 64);
    EXPECT_EQ(runTool(operatorPassword, url + " 2", out), 64);
    // Its help, in the game's language, is no mistake.
    EXPECT_EQ(runTool("", "--help", out), 0);
    EXPECT_NE(testsupport::readFile(out).find("Utilisation : TRZ_OPERATOR_PASSWORD=... trizelle-rooms [--serve]"),
              std::string::npos)
        << testsupport::readFile(out);
}

// With --serve the tool stays to make the players' readers, says so, and a stop request ends it with 0.
TEST_F(ServerSetUp, TheReaderServiceServesUntilItIsStopped) {
    const std::filesystem::path out = folder.path() / "serve.txt";
    const std::string command = std::string("TRZ_OPERATOR_PASSWORD=") + onlinetest::OperatorPassword + " exec '" +
                                TRIZELLE_ROOMS_TOOL + "' --serve " + server->url() + " > '" + out.string() + "' 2>&1";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (testsupport::readFile(out).find("le service des lecteurs tourne") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(testsupport::readFile(out).find("le service des lecteurs tourne"), std::string::npos)
        << testsupport::readFile(out);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::readFile(out);
}

}  // namespace
}  // namespace onlinegame
#endif
