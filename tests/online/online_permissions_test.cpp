// The server's permissions: a player touches room subjects only, lists nothing, and what it can
// still watch of other rooms is sealed.
#include <gtest/gtest.h>

#include <nats/nats.h>

#include <array>

#include "online/room/hex_text.h"
#include "online/reader_service.h"
#include "online/room/room_keys.h"
#include "tests/online/bot_player.h"
#include "tests/online/online_fixture.h"

namespace onlinetest {
namespace {

class OnlinePermissionsTest : public OnlineServerTest {
protected:
    // A raw connection as the player (no credentials at all) or as the operator.
    natsConnection* connect(bool asOperator = false) {
        natsOptions* options = nullptr;
        natsOptions_Create(&options);
        natsOptions_SetURL(options, server->url().c_str());
        if (asOperator) natsOptions_SetUserInfo(options, "operator", OperatorPassword);
        natsConnection* connection = nullptr;
        EXPECT_EQ(natsConnection_Connect(&connection, options), NATS_OK);
        natsOptions_Destroy(options);
        connections_.push_back(connection);
        return connection;
    }
    jsCtx* jetStream(natsConnection* connection) {
        jsCtx* js = nullptr;
        jsOptions options;
        jsOptions_Init(&options);
        // A refused request gets no answer at all: it fails when this wait is over.
        options.Wait = 300;
        EXPECT_EQ(natsConnection_JetStream(&js, connection, &options), NATS_OK);
        contexts_.push_back(js);
        return js;
    }
    // What the server says of a publish or subscription that needs no answer.
    natsStatus afterFlush(natsConnection* connection) {
        natsConnection_FlushTimeout(connection, 2000);
        const char* text = nullptr;
        return natsConnection_GetLastError(connection, &text);
    }
    void TearDown() override {
        for (jsCtx* js : contexts_) jsCtx_Destroy(js);
        for (natsConnection* connection : connections_) natsConnection_Destroy(connection);
    }

private:
    std::vector<natsConnection*> connections_;
    std::vector<jsCtx*> contexts_;
};

jsConsumerConfig consumerFor(const char* name, const char* filter, const char* deliverTo) {
    jsConsumerConfig config;
    jsConsumerConfig_Init(&config);
    config.Name = name;
    config.FilterSubject = filter;
    config.DeliverSubject = deliverTo;
    config.AckPolicy = js_AckNone;
    return config;
}

TEST_F(OnlinePermissionsTest, APlayerCannotListInspectOrReadTheStreamDirectly) {
    jsCtx* js = jetStream(connect());
    jsErrCode code;
    jsStreamNamesList* names = nullptr;
    EXPECT_NE(js_StreamNames(&names, js, nullptr, &code), NATS_OK);
    jsStreamInfoList* streams = nullptr;
    EXPECT_NE(js_Streams(&streams, js, nullptr, &code), NATS_OK);
    jsStreamInfo* info = nullptr;
    EXPECT_NE(js_GetStreamInfo(&info, js, RoomStreamName, nullptr, &code), NATS_OK);
    jsConsumerNamesList* consumerNames = nullptr;
    EXPECT_NE(js_ConsumerNames(&consumerNames, js, RoomStreamName, nullptr, &code), NATS_OK);
    jsConsumerInfoList* consumers = nullptr;
    EXPECT_NE(js_Consumers(&consumers, js, RoomStreamName, nullptr, &code), NATS_OK);
    natsMsg* message = nullptr;
    EXPECT_NE(js_GetMsg(&message, js, RoomStreamName, 1, nullptr, &code), NATS_OK);
    EXPECT_NE(js_GetLastMsg(&message, js, RoomStreamName, "trz.v1.room.x.log", nullptr, &code), NATS_OK);
    jsAccountInfo* account = nullptr;
    EXPECT_NE(js_GetAccountInfo(&account, js, nullptr, &code), NATS_OK);
    EXPECT_NE(js_DeleteStream(js, RoomStreamName, nullptr, &code), NATS_OK);
    jsStreamConfig config;
    jsStreamConfig_Init(&config);
    config.Name = "MINE";
    const char* subjects[] = {"mine.>"};
    config.Subjects = subjects;
    config.SubjectsLen = 1;
    EXPECT_NE(js_AddStream(&info, js, &config, nullptr, &code), NATS_OK);

    // The operator can do all of that.
    jsCtx* operatorJs = jetStream(connect(true));
    ASSERT_EQ(js_StreamNames(&names, operatorJs, nullptr, &code), NATS_OK);
    ASSERT_EQ(names->Count, 1);
    EXPECT_STREQ(names->List[0], RoomStreamName);
    jsStreamNamesList_Destroy(names);
}

// The reader service's answer to a request, as a player gets it.
std::string askReader(natsConnection* connection, const std::string& subject, const std::string& text) {
    natsMsg* reply = nullptr;
    if (natsConnection_Request(&reply, connection, subject.c_str(), text.data(), static_cast<int>(text.size()), 3000) !=
        NATS_OK)
        return "no answer";
    std::string answer(natsMsg_GetData(reply), static_cast<std::size_t>(natsMsg_GetDataLength(reply)));
    natsMsg_Destroy(reply);
    return answer;
}

// How many consumers the rooms' stream has, as the operator sees it (none: the server says "not found").
int consumerCount(jsCtx* operatorJs) {
    jsConsumerNamesList* names = nullptr;
    jsErrCode code;
    const natsStatus status = js_ConsumerNames(&names, operatorJs, RoomStreamName, nullptr, &code);
    if (status == NATS_NOT_FOUND) return 0;
    if (status != NATS_OK) return -1;
    const int count = names->Count;
    jsConsumerNamesList_Destroy(names);
    return count;
}

// NATS 2.9 takes a consumer's durability from the request's body, which permissions cannot read:
// a player who could make readers could make lasting ones and fill the server. Players make none;
// the reader service makes passing ones for them.
TEST_F(OnlinePermissionsTest, APlayerMakesNoConsumerAtAllNotEvenANamedFilteredOne) {
    jsCtx* js = jetStream(connect());
    jsErrCode code;
    jsConsumerInfo* info = nullptr;
    jsConsumerConfig unfiltered = consumerFor("all", nullptr, "_INBOX.all");
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &unfiltered, nullptr, &code), NATS_OK);
    jsConsumerConfig unnamed = consumerFor(nullptr, "trz.v1.room.abc.log", "_INBOX.unnamed");
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &unnamed, nullptr, &code), NATS_OK);
    // The lasting one, asked for by name with its filter in the subject, as the server allowed before.
    jsConsumerConfig durable = consumerFor("kept", "trz.v1.room.abc.log", "_INBOX.durable");
    durable.Durable = "kept";
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &durable, nullptr, &code), NATS_OK);
    const std::string lasting = askReader(
        connect(), "$JS.API.CONSUMER.CREATE.TRIZELLE.kept.trz.v1.room.abc.log",
        R"({"stream_name":"TRIZELLE","config":{"name":"kept","durable_name":"kept","filter_subject":"trz.v1.room.abc.log",)"
        R"("deliver_subject":"_INBOX.kept","ack_policy":"none"}})");
    EXPECT_TRUE(lasting == "no answer" || lasting.find("\"error\"") != std::string::npos) << lasting;
    jsConsumerConfig room = consumerFor("mine", "trz.v1.room.abc.log", "_INBOX.mine");
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &room, nullptr, &code), NATS_OK);
    EXPECT_NE(js_DeleteConsumer(js, RoomStreamName, "mine", nullptr, &code), NATS_OK);

    // Nothing was made: the operator sees no consumer on the stream.
    EXPECT_EQ(consumerCount(jetStream(connect(true))), 0);
}

TEST_F(OnlinePermissionsTest, TheReaderServiceMakesPassingReadersOfOneRoomOnly) {
    natsConnection* player = connect();
    const RoomKeys keys = deriveRoomKeys(newRoomSecret());
    const std::string& name = keys.name;
    const std::string& door = keys.door;
    ReaderRequest request{name, "reader1", "_INBOX.reader1", 0, 1000, door};
    const std::string made = askReader(player, readerSubject(name), formatReaderRequest(request));
    EXPECT_EQ(made.find("\"error\""), std::string::npos) << made;

    jsCtx* operatorJs = jetStream(connect(true));
    jsErrCode code;
    jsConsumerInfo* info = nullptr;
    ASSERT_EQ(js_GetConsumerInfo(&info, operatorJs, RoomStreamName, "reader1", nullptr, &code), NATS_OK);
    EXPECT_EQ(info->Config->Durable, nullptr) << "never a lasting reader";
    EXPECT_EQ(info->Config->InactiveThreshold, 30LL * 1000 * 1000 * 1000);
    EXPECT_TRUE(info->Config->MemoryStorage);
    EXPECT_STREQ(info->Config->FilterSubject, ("trz.v1.room." + name + ".log").c_str());
    jsConsumerInfo_Destroy(info);

    // Requests it does not take: other subjects for the room, readers of every room, deliveries to
    // another subject than an inbox (a room's log, say), numbers out of bounds, a lasting name, no
    // door or another room's, the name where the door goes.
    struct Case {
        const char* what;
        std::string subject;
        std::string text;
    };
    const std::string ok = readerSubject(name);
    const std::string other = deriveRoomKeys(newRoomSecret()).door;
    for (const Case& c : {
             Case{"every room", "trz.v1.reader.*", "trz1 reader " + door + " r2 _INBOX.r2 0 1000"},
             Case{"a name that is no room's", "trz.v1.reader.abc", "trz1 reader " + door + " r2 _INBOX.r2 0 1000"},
             Case{"a wildcard inbox", ok, "trz1 reader " + door + " r2 _INBOX.> 0 1000"},
             Case{"a delivery to a log", ok, "trz1 reader " + door + " r2 trz.v1.room." + name + ".log 0 1000"},
             Case{"a heartbeat too fast", ok, "trz1 reader " + door + " r2 _INBOX.r2 0 1"},
             Case{"a word too many", ok, "trz1 reader " + door + " r2 _INBOX.r2 0 1000 durable"},
             Case{"a name with a dot", ok, "trz1 reader " + door + " r.2 _INBOX.r2 0 1000"},
             Case{"another version", ok, "trz2 reader " + door + " r2 _INBOX.r2 0 1000"},
             Case{"no door", ok, "trz1 reader r2 _INBOX.r2 0 1000"},
             Case{"another room's door", ok, "trz1 reader " + other + " r2 _INBOX.r2 0 1000"},
             Case{"the name for a door", ok, "trz1 reader " + name + name + " r2 _INBOX.r2 0 1000"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(askReader(player, c.subject, c.text).find("\"error\""), std::string::npos);
    }
    EXPECT_EQ(consumerCount(operatorJs), 1) << "only the first reader was made";
}

// A client that follows the room's feed asks for a reader only to catch up: the service makes one
// only when the log holds something the client has not read.
TEST_F(OnlinePermissionsTest, TheReaderServiceMakesACatchUpReaderOnlyWhenThereIsSomethingToCatchUp) {
    natsConnection* player = connect();
    jsCtx* operatorJs = jetStream(connect(true));
    const RoomSecret room = newRoomSecret();
    const RoomKeys keys = deriveRoomKeys(room);
    const auto ask = [&](const std::string& reader, std::uint64_t from) {
        ReaderRequest request{keys.name, reader, "_INBOX." + reader, from, 1000, keys.door};
        request.catchUp = true;
        return askReader(player, readerSubject(keys.name), formatReaderRequest(request));
    };
    EXPECT_NE(ask("empty", 0).find("\"num_pending\":0,"), std::string::npos);
    EXPECT_EQ(consumerCount(operatorJs), 0) << "nothing to catch up in an empty room";

    const SeatKey host = SeatKey::generate();
    TestClient hostClient = connectClient(urls(), room, host);
    ASSERT_TRUE(hostClient.client);
    ASSERT_EQ(hostClient->submit([&](const RoomState&) { return std::optional(startEvent(host, 2, playerNames(2))); },
                                 std::chrono::seconds(20))
                  .outcome,
              SubmitOutcome::Applied);
    const std::uint64_t start = hostClient->inspect([](const RoomState& state) { return state.lastSeq(); });
    EXPECT_NE(ask("after", start + 1).find("\"num_pending\":0,"), std::string::npos);
    EXPECT_EQ(consumerCount(operatorJs), 0) << "nothing after the client's last event";
    const std::string made = ask("late", 0);
    EXPECT_EQ(made.find("\"error\""), std::string::npos) << made;
    EXPECT_NE(made.find("\"num_pending\":1}"), std::string::npos) << made;
    EXPECT_EQ(consumerCount(operatorJs), 1) << "a late joiner gets a reader for the log";
}

// One room's readers are bounded: a flood of requests makes a few, and the rest are refused in words.
TEST_F(OnlinePermissionsTest, TheReaderServiceMakesABoundedNumberOfReadersPerRoom) {
    natsConnection* player = connect();
    const RoomKeys keys = deriveRoomKeys(newRoomSecret());
    const std::string& name = keys.name;
    const ReaderLimits limits;
    int made = 0;
    std::string refused;
    for (int i = 0; i < limits.perRoom + 8; ++i) {
        const std::string reader = "flood" + std::to_string(i);
        const std::string answer =
            askReader(player, readerSubject(name), formatReaderRequest({name, reader, "_INBOX." + reader, 0, 1000, keys.door}));
        if (answer.find("\"error\"") == std::string::npos)
            ++made;
        else
            refused = answer;
    }
    EXPECT_EQ(made, limits.perRoom);
    EXPECT_NE(refused.find("trop de lecteurs pour cette partie"), std::string::npos) << refused;
}

TEST_F(OnlinePermissionsTest, APlayerPublishesAndListensOnRoomSubjectsOnly) {
    struct Case {
        const char* what;
        bool subscribe;
        const char* subject;
        bool allowed;
    };
    for (const Case& c : {
             Case{"ask the room service to write", false, "trz.v1.write.abc", true},
             Case{"say one is here", false, "trz.v1.here.abc", true},
             Case{"ask for a reader", false, "trz.v1.reader.abc", true},
             Case{"listen to a room's presence", true, "trz.v1.room.abc.presence", true},
             Case{"listen to a room's feed", true, "trz.v1.feed.abc", true},
             Case{"publish to a room's feed", false, "trz.v1.feed.abc", false},
             Case{"publish to a room's log", false, "trz.v1.room.abc.log", false},
             Case{"publish to a room's presence", false, "trz.v1.room.abc.presence", false},
             Case{"listen to the writes asked for", true, "trz.v1.write.*", false},
             Case{"listen to the presence said", true, "trz.v1.here.>", false},
             Case{"listen to the readers asked for", true, "trz.v1.reader.*", false},
             Case{"publish elsewhere", false, "chat.general", false},
             Case{"publish beside the rooms", false, "trz.v1.room.abc.other", false},
             Case{"publish to the JetStream API at large", false, "$JS.API.STREAM.LIST", false},
             Case{"listen to a room's log directly", true, "trz.v1.room.abc.log", false},
             Case{"listen to everything", true, ">", false},
             Case{"listen to every room", true, "trz.v1.room.>", false},
             Case{"listen to the server's events", true, "$SYS.>", false},
         }) {
        SCOPED_TRACE(c.what);
        natsConnection* connection = connect();
        natsSubscription* subscription = nullptr;
        if (c.subscribe)
            natsConnection_SubscribeSync(&subscription, connection, c.subject);
        else
            natsConnection_PublishString(connection, c.subject, "x");
        EXPECT_EQ(afterFlush(connection) == NATS_OK, c.allowed);
        natsSubscription_Destroy(subscription);
    }
}

// What one connection may cost the server is bounded (limits.conf): a message past the largest an
// event needs, and subscriptions past what a busy connection holds, are refused.
TEST_F(OnlinePermissionsTest, TheServerBoundsWhatOneConnectionCosts) {
    natsConnection* connection = connect();
    EXPECT_EQ(natsConnection_GetMaxPayload(connection), 4096);
    const std::string big(8192, 'x');
    EXPECT_NE(natsConnection_Publish(connection, "trz.v1.here.abc", big.data(), static_cast<int>(big.size())),
              NATS_OK);

    natsConnection* subscriber = connect();
    std::vector<natsSubscription*> subscriptions;
    for (int i = 0; i < 4096 + 8; ++i) {
        natsSubscription* subscription = nullptr;
        if (natsConnection_SubscribeSync(&subscription, subscriber, ("_INBOX.many." + std::to_string(i)).c_str()) ==
            NATS_OK)
            subscriptions.push_back(subscription);
    }
    // The server says so once the subscriptions reach it, and closes the connection.
    natsConnection_FlushTimeout(subscriber, 5000);
    const char* text = nullptr;
    natsConnection_GetLastError(subscriber, &text);
    EXPECT_TRUE(natsConnection_IsClosed(subscriber) || (text != nullptr && std::string(text).find("maximum subscriptions") !=
                                                                                std::string::npos))
        << (text ? text : "");
    for (natsSubscription* subscription : subscriptions) natsSubscription_Destroy(subscription);
}

// NATS 2.9 cannot keep a player from listening to every inbox, so to other players' deliveries,
// nor to every room's presence and feed: what it hears of them is sealed, and nothing it hears is
// the room's door, which alone lets the room service write to the room.
TEST_F(OnlinePermissionsTest, APlayerWatchingEveryInboxSeesSealedMessagesAndRoomNamesOnly) {
    const RoomSecret room = newRoomSecret();
    natsConnection* connection = connect();
    natsSubscription* snoop = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&snoop, connection, "_INBOX.>"), NATS_OK);
    natsSubscription_SetPendingLimits(snoop, -1, -1);
    natsSubscription* presence = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&presence, connection, "trz.v1.room.*.presence"), NATS_OK);
    natsSubscription_SetPendingLimits(presence, -1, -1);
    natsSubscription* feed = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&feed, connection, "trz.v1.feed.*"), NATS_OK);
    natsSubscription_SetPendingLimits(feed, -1, -1);
    std::vector<BotResult> results = playInThreads(botsForGame(urls(), room, 2));
    expectOneOutcome(results);
    const RoomKeys keys = deriveRoomKeys(room);
    const RoomKeys guess = deriveRoomKeys(newRoomSecret());
    std::array<std::uint8_t, 32> doorBytes;
    ASSERT_TRUE(fromHex(keys.door, doorBytes));
    const std::string rawDoor(doorBytes.begin(), doorBytes.end());
    int seen = 0;
    int heard = 0;
    natsMsg* message = nullptr;
    for (natsSubscription* subscription : {snoop, presence, feed})
        while (natsSubscription_NextMsg(&message, subscription, 1000) == NATS_OK) {
            const std::string subject = natsMsg_GetSubject(message);
            const std::string payload(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
            natsMsg_Destroy(message);
            EXPECT_EQ(payload.find(keys.door), std::string::npos) << subject;
            EXPECT_EQ(payload.find(rawDoor), std::string::npos) << subject;
            EXPECT_EQ(subject.find(keys.door), std::string::npos);
            if (subject == keys.presenceSubject()) {
                ++heard;
                EXPECT_TRUE(openMessage(keys, payload));
                continue;
            }
            // Readers' answers and heartbeats aside, the log's events as readers deliver them or the feed sends them.
            if ((subject != keys.logSubject() && subject != keys.feedSubject()) || payload.empty()) continue;
            ++seen;
            EXPECT_EQ(subject.find(toHex(room)), std::string::npos) << "the secret never reaches the server";
            EXPECT_EQ(payload.find("trz1"), std::string::npos);
            EXPECT_FALSE(openMessage(guess, payload));
            EXPECT_TRUE(openMessage(keys, payload)) << "only the link's holders read it";
        }
    EXPECT_GE(static_cast<std::uint64_t>(seen), results[0].lastSeq) << "the events were heard";
    EXPECT_GT(heard, 0) << "the presence was heard";
    natsSubscription_Destroy(snoop);
    natsSubscription_Destroy(presence);
    natsSubscription_Destroy(feed);
}

// A player without the link learns a room's name from its presence, then does all it can with the
// shared credentials: junk straight into the log, writes and presence through the room service
// with doors of its making, and readers asked for until the room's share is used up. The room's
// log holds its members' events only, the host's next event goes in right after its last one,
// and a guest who comes later still gets its reader.
TEST_F(OnlinePermissionsTest, APlayerWithoutTheLinkCannotFillOrStallARoom) {
    const RoomSecret room = newRoomSecret();
    const SeatKey host = SeatKey::generate();
    TestClient hostClient = connectClient(urls(), room, host);
    ASSERT_TRUE(hostClient.client);
    const auto wait = std::chrono::seconds(20);
    ASSERT_EQ(hostClient->submit([&](const RoomState&) { return std::optional(startEvent(host, 2, playerNames(2))); }, wait)
                  .outcome,
              SubmitOutcome::Applied);

    natsConnection* attacker = connect();
    natsSubscription* presence = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&presence, attacker, "trz.v1.room.*.presence"), NATS_OK);
    natsMsg* heard = nullptr;
    ASSERT_EQ(natsSubscription_NextMsg(&heard, presence, 5000), NATS_OK) << "the host says it is present";
    const std::string subject = natsMsg_GetSubject(heard);
    natsMsg_Destroy(heard);
    natsSubscription_Destroy(presence);
    const std::string name = subject.substr(std::string("trz.v1.room.").size(), 32);
    ASSERT_EQ(name, hostClient->keys().name) << "room names are no secret";

    const std::string logSubject = "trz.v1.room." + name + ".log";
    const std::string madeUpDoor = deriveRoomKeys(newRoomSecret()).door;
    constexpr int flood = 200;
    for (int i = 0; i < flood; ++i) {
        natsConnection_PublishString(attacker, logSubject.c_str(), "junk");
        natsConnection_PublishString(attacker, ("trz.v1.room." + name + ".presence").c_str(), "junk");
        WriteRequest write{name, madeUpDoor, 1, std::string(32, 'a'), "junk"};
        natsConnection_PublishRequestString(attacker, writeSubject(name).c_str(), "_INBOX.attacker",
                                            formatWriteRequest(write).c_str());
        natsConnection_PublishString(attacker, ("trz.v1.here." + name).c_str(),
                                     formatHereMessage({name, madeUpDoor, "junk"}).c_str());
    }
    // Readers asked for with a made-up door, and with no door (as players asked before).
    const ReaderLimits limits;
    for (int i = 0; i < limits.perRoom + 8; ++i) {
        const std::string reader = "flood" + std::to_string(i);
        askReader(attacker, readerSubject(name), formatReaderRequest({name, reader, "_INBOX." + reader, 0, 1000, madeUpDoor}));
        askReader(attacker, readerSubject(name), "trz1 reader " + reader + " _INBOX." + reader + " 0 1000");
    }
    natsConnection_FlushTimeout(attacker, 5000);

    const SeatKey guest = SeatKey::generate();
    TestClient guestClient = connectClient(urls(), room, guest);
    ASSERT_TRUE(guestClient.client) << "the guest still gets a reader";
    // A reader made is not yet a log read: the claim is built on the host's start once it is in.
    ASSERT_TRUE(guestClient->waitUntil([](const RoomState& state) { return state.started(); }, wait))
        << "the guest's reader brings the host's start";
    const SubmitResult claim =
        guestClient->submit([&](const RoomState&) { return std::optional(claimEvent(2, guest)); }, wait);
    EXPECT_EQ(claim.outcome, SubmitOutcome::Applied) << claim.reason;
    EXPECT_EQ(claim.seq, 2u) << "nothing of the attacker's is in the log";
    EXPECT_TRUE(hostClient->waitUntil([](const RoomState& state) { return state.claimed(2); }, wait));
    EXPECT_EQ(hostClient->resumeRecord().log.size(), 2u);
}

}  // namespace
}  // namespace onlinetest
