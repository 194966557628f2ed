// What the online tests against a real server share: a server of their own, clients, whole games.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/room_client.h"
#include "tests/online/nats_server.h"
#include "tests/online/room_bot.h"
#include "tests/support/scratch_folder.h"

namespace onlinetest {

// A client of a room on its own connection, started; the test fails at once if it cannot start.
struct TestClient {
    std::shared_ptr<RoomConnection> connection;
    std::unique_ptr<RoomClient> client;
    RoomClient* operator->() const { return client.get(); }
};
// With `upkeep`, its presence and reader are looked after on those shared threads.
TestClient connectClient(const std::vector<std::string>& servers, const RoomSecret& room,
                         std::optional<SeatKey> key, std::vector<LoggedEvent> knownLog = {},
                         std::shared_ptr<RoomUpkeep> upkeep = nullptr);

// One bot per seat, each in its own thread on its own connection; the host (seat 1) first.
std::vector<BotSettings> botsForGame(const std::vector<std::string>& servers, const RoomSecret& room, int players);
std::vector<BotResult> playInThreads(const std::vector<BotSettings>& bots);

// Every bot finished, all at the same position after the same log.
void expectOneOutcome(const std::vector<BotResult>& results);

// A test with one nats-server of its own (JetStream on disk, the room stream set up); skipped
// when nats-server is not installed.
class OnlineServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    std::vector<std::string> urls() const { return {server->url()}; }

    testsupport::ScratchFolder folder{"online"};
    std::unique_ptr<NatsServer> server;
};

}  // namespace onlinetest
