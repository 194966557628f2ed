// The operator's set-up of a server for online games: the rooms' stream, made or brought up to date.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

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
    EXPECT_EQ(runTool("TRZ_OPERATOR_PASSWORD=", url, out), 64);
    EXPECT_NE(testsupport::readFile(out).find("TRZ_OPERATOR_PASSWORD"), std::string::npos);
    EXPECT_EQ(runTool(operatorPassword, "http://127.0.0.1:1", out), 64);
    EXPECT_EQ(runTool(operatorPassword, url + " 2", out), 64);
}

}  // namespace
}  // namespace onlinegame
#endif
