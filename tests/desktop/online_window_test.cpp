// Online play in the real window: the host's link in the window's title, a move made with real
// clicks sent to a headless twin on another seat, which draws it and saves the same game; a move
// published while the server is gone, the window answering meanwhile.
#ifdef TRIZELLE_ONLINE_TESTS
#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"
#include "tests/online/online_fixture.h"
#include "tests/online_game/planned_game.h"
#include "tests/online_game/twin.h"
#include "tests/online_game/twin_script.h"
#include "tests/support/template_file.h"

#include "files/game_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {
namespace {

// The machines of a window test's room: the window's game, and what the room shows of it.
class OnlineWindow : public onlinetest::OnlineServerTest {
protected:
    // The game in its window, playing in `place` (with the template) with `arguments`, what it
    // prints kept in the folder's out.txt.
    Launch windowIn(const XServer& display, const std::filesystem::path& place, const std::vector<std::string>& arguments) {
        copyTemplate(place);
        Launch launch = gameLaunch(display, place.string(), arguments);
        launch.output = (place / "out.txt").string();
        return launch;
    }

    // A headless twin running `script` joins the room of `link` as J2; returns once the room says
    // the seat is claimed, a watcher of the room in `watcher`.
    void guestJoins(const std::string& link, const std::string& script) {
        const std::optional<RoomLink> room = parseRoomLink(link);
        ASSERT_TRUE(room);
        watcher = onlinetest::connectClient(urls(), room->room, std::nullopt);
        ASSERT_TRUE(watcher.client);
        guest.emplace(folder.folder("guest"), script);
        guest->start({"--join", link, "--seat", "J2", "--wait", "30"});
        ASSERT_TRUE(watcher->waitUntil([](const RoomState& state) { return state.claimed(2); }, std::chrono::seconds(30)));
    }

    onlinetest::TestClient watcher;
    std::optional<onlinegame::Twin> guest;
};

std::string linkIn(const std::string& output) {
    const std::size_t at = output.find("trizelle://");
    if (at == std::string::npos) return {};
    return output.substr(at, output.find('\n', at) - at);
}

// Names the two people "J1" and "J2" in the host's player setup and starts the game: the host then
// makes its room and prints the link, returned once it is in `folder`'s out.txt (empty if never).
std::string startTwoPlayerRoom(GameWindow& host, const std::filesystem::path& folder) {
    host.startTwoPlayerGame("J1", "J2");
    std::string link;
    eventually([&] { return !(link = linkIn(readFile(folder / "out.txt"))).empty(); });
    return link;
}

TEST_F(OnlineWindow, TheHostsLinkIsInTheTitleAndItsClickedMoveReachesTheOtherMachine) {
    const onlinegame::PlannedGame plan = onlinegame::planGame(2, 2);
    ASSERT_EQ(plan.moves.size(), 2u);
    const std::vector<std::int16_t>& step = plan.moves[0].path;
    ASSERT_EQ(step.size(), 2u) << "the engine's first move of a game is one hop";

    XServer display(1024, 768, false);
    const auto hostFolder = folder.folder("host");
    GameWindow host(display, windowIn(display, hostFolder, {"--online", server->url(), "--seat", "J1", "--wait", "30"}));
    ASSERT_TRUE(host.opened());
    const std::string link = startTwoPlayerRoom(host, hostFolder);
    ASSERT_FALSE(link.empty());
    EXPECT_TRUE(display.findWindow("Trizelle - " + link)) << "the title names the room";

    onlinegame::TwinScript script(testsupport::templateBoard());
    script.remoteMove(step);
    script.saveAtOwnTurn("COPY.IND");
    // The host's machine waits for J2 before its first move; then a person clicks it.
    ASSERT_NO_FATAL_FAILURE(guestJoins(link, script.text()));
    const Hole& from = testsupport::templateBoard()[step[0]];
    const Hole& to = testsupport::templateBoard()[step[1]];
    host.clickHole(from);
    host.clickHole(to);
    EXPECT_EQ(guest->wait(std::chrono::seconds(60)), 0) << guest->err();
    EXPECT_EQ(guest->file("COPY.IND"), gameFileText(onlinegame::positionAfter(plan, 1))) << guest->err();
    EXPECT_TRUE(watcher->inspect([](const RoomState& state) { return state.movesPlayed() == 1; }));
    host.click(70, 86);
    EXPECT_EQ(host.process().exitStatus(), 1);
}

// The colour in the middle of a hole, as the window shows it now.
int holeColour(GameWindow& window, std::int16_t hole) {
    const platform::Point middle = holeMiddle(testsupport::templateBoard()[hole]);
    return window.picture()[static_cast<std::size_t>(middle.y * PictureWidth + middle.x)];
}

// The host plays J1 in the window, a twin claims J2, then the server goes away and the host's
// person clicks the first move: the publish waits for a server that does not answer.
class PublishWithoutServer : public OnlineWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(PublishWithoutServer, TheWindowGoesOnShowingTheGameAndAnswering) {
    const bool closeIt = GetParam();
    const onlinegame::PlannedGame plan = onlinegame::planGame(2, 1);
    const std::vector<std::int16_t>& step = plan.moves[0].path;
    ASSERT_EQ(step.size(), 2u);

    XServer display(1024, 768, false);
    const auto hostFolder = folder.folder("host");
    // Closed, it must end long before its bound; left alone, it ends at its bound.
    const std::string wait = closeIt ? "120" : "4";
    GameWindow host(display, windowIn(display, hostFolder, {"--online", server->url(), "--seat", "J1", "--wait", wait}));
    ASSERT_TRUE(host.opened());
    const std::string link = startTwoPlayerRoom(host, hostFolder);
    ASSERT_FALSE(link.empty());
    onlinegame::TwinScript script(testsupport::templateBoard());
    script.remoteMove(step);
    ASSERT_NO_FATAL_FAILURE(guestJoins(link, script.text()));

    server->kill();
    // The game as it begins, once the window shows it.
    ASSERT_TRUE(eventually([&] { return holeColour(host, step[0]) != holeColour(host, step[1]); }));
    const int piece = holeColour(host, step[0]);
    const int empty = holeColour(host, step[1]);
    const Hole& from = testsupport::templateBoard()[step[0]];
    const Hole& to = testsupport::templateBoard()[step[1]];
    host.clickHole(from);
    host.clickHole(to);
    // The move is drawn and shown while its publish waits.
    EXPECT_TRUE(eventually([&] { return holeColour(host, step[1]) == piece && holeColour(host, step[0]) == empty; },
                           std::chrono::seconds(3)));
    EXPECT_TRUE(host.process().running()) << "the publish is still waiting";
    if (closeIt) {
        const auto asked = std::chrono::steady_clock::now();
        display.requestClose(host.window());
        EXPECT_EQ(host.process().exitStatus(std::chrono::seconds(20)), 1);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        std::printf("the close request ended the waiting game in %lld ms\n", static_cast<long long>(took.count()));
    } else {
        EXPECT_EQ(host.process().exitStatus(std::chrono::seconds(60)), 69);
        EXPECT_NE(readFile(hostFolder / "out.txt").find("le serveur ne répond plus"), std::string::npos)
            << readFile(hostFolder / "out.txt");
    }
}

// A guest whose room never comes: the window answers while it waits, and its close button ends it.
TEST_F(OnlineWindow, AGuestWaitingForItsRoomStillAnswersItsWindow) {
    XServer display(1024, 768, false);
    const auto guestFolder = folder.folder("guest");
    const RoomLink nowhere{{"127.0.0.1", static_cast<std::uint16_t>(server->port())}, newRoomSecret()};
    GameWindow waiting(display, windowIn(display, guestFolder, {"--join", formatRoomLink(nowhere), "--seat", "J2", "--wait", "120"}));
    ASSERT_TRUE(waiting.opened());
    // The holes of the template are drawn and shown as the room is looked for.
    EXPECT_TRUE(eventually([&] {
        const Picture shown = waiting.picture();
        return std::count(shown.begin(), shown.end(), 15) > 1000;
    }));
    EXPECT_TRUE(waiting.process().running());
    display.requestClose(waiting.window());
    EXPECT_EQ(waiting.process().exitStatus(std::chrono::seconds(20)), 1) << readFile(guestFolder / "out.txt");
}

INSTANTIATE_TEST_SUITE_P(OnlineWindow, PublishWithoutServer, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ClosedWhileWaiting") : std::string("EndsAtItsBound");
                         });

}  // namespace
}  // namespace desktop_test
#endif
