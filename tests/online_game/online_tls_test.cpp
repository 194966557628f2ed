// Online games with a server reached over TLS: its certificate signed by an authority made for the
// test, trusted with --ca; a machine that does not trust it is refused and says why.
#include <gtest/gtest.h>

#include "files/game_file.h"
#include "online/room/room_link.h"
#include "tests/online/test_authority.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

class OverTls : public OnlineGameTest {
protected:
    void SetUp() override {
        if (!onlinetest::natsServerInstalled() || !onlinetest::opensslInstalled())
            GTEST_SKIP() << "nats-server or openssl is not installed";
        std::string error;
        ASSERT_TRUE(onlinetest::makeTestAuthority(folder.path() / "authority", authority, error)) << error;
        ASSERT_TRUE(onlinetest::makeTestAuthority(folder.path() / "another", another, error)) << error;
        server = std::make_unique<onlinetest::NatsServer>(folder.path() / "server", "trizelle-tls");
        server->useTls(authority.certFile, authority.keyFile);
        ASSERT_TRUE(server->start(error)) << error;
        ASSERT_TRUE(onlinetest::setUpRoomStream(urls(), 1, std::chrono::seconds(30), error, authority.caFile)) << error;
    }

    std::vector<std::string> trusting(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--ca", authority.caFile.string()});
        return arguments;
    }

    onlinetest::TestAuthority authority;
    onlinetest::TestAuthority another;
};

TEST_F(OverTls, AGameThroughATlsServerEndsTheSameOnBothMachines) {
    const PlannedGame plan = planGame(2, 3);
    ASSERT_EQ(plan.moves.size(), 3u);
    const std::vector<TwinScript> scripts = scriptsFrom(plan, 0, true);
    Twin& host = twin("host", scripts[0].text());
    Twin& guest = twin("guest", scripts[1].text());
    host.start(trusting(hostArguments("J1", "5")));
    link_ = host.link(std::chrono::seconds(30));
    ASSERT_TRUE(link_.starts_with("trizelle+tls://localhost:")) << link_ << host.err();
    const std::optional<RoomLink> room = parseRoomLink(link_);
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->server.tls);
    guest.start(trusting(guestArguments(link_, "J2", "5")));
    // J1 plays the last move and waits in vain for J2, whose script is over at its turn.
    EXPECT_EQ(host.wait(Bound), 75) << host.err();
    EXPECT_EQ(guest.wait(Bound), 0) << guest.err();
    const std::string expected = gameFileText(positionAfter(plan, 2));
    EXPECT_EQ(host.file(CopyName), expected) << host.err();
    EXPECT_EQ(guest.file(CopyName), expected) << guest.err();
    EXPECT_EQ(guest.recordedEvents(), host.recordedEvents());
}

struct Refusal {
    const char* name;
    bool host;           // the host making its room, or a guest joining one
    const char* scheme;  // how it reaches the server
    int authority;       // 0 none (the system's), 1 another test's, 2 the server's
    const char* says;
};

class RefusedOverTls : public OverTls, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedOverTls, EndsWithNoServerAndSaysWhy) {
    const Refusal& c = GetParam();
    const std::string address = std::string(c.scheme) + "localhost:" + std::to_string(server->port());
    std::vector<std::string> arguments;
    TwinScript script(testsupport::templateBoard());
    if (c.host) {
        script.setUp({"J1", "J2"});
        arguments = {"--online", address, "--wait", "5"};
    } else {
        // A room that exists, made by a machine that trusts the server.
        TwinScript hostScript(testsupport::templateBoard());
        hostScript.setUp({"J1", "J2"});
        Twin& host = twin("host", hostScript.text());
        host.start(trusting(hostArguments("J1", "20")));
        link_ = host.link(std::chrono::seconds(30));
        ASSERT_FALSE(link_.empty()) << host.err();
        arguments = guestArguments(link_, "J2", "5");
    }
    if (c.authority == 1) arguments.insert(arguments.end(), {"--ca", another.caFile.string()});
    if (c.authority == 2) arguments.insert(arguments.end(), {"--ca", authority.caFile.string()});
    Twin& machine = twin("machine", script.text());
    machine.start(arguments);
    EXPECT_EQ(machine.wait(Bound), 69) << machine.err();
    EXPECT_NE(machine.err().find(c.says), std::string::npos) << machine.err();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOverTls,
    ::testing::Values(Refusal{"host_without_the_authority", true, "tls://", 0, "certificat du serveur refusé"},
                      Refusal{"host_with_another_authority", true, "tls://", 1, "certificat du serveur refusé"},
                      Refusal{"guest_with_another_authority", false, "tls://", 1, "certificat du serveur refusé"},
                      Refusal{"host_without_tls", true, "nats://", 2, "pas de serveur"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace onlinegame
