// The server's permissions: a player touches room subjects only, lists nothing, and what it can
// still watch of other rooms is sealed.
#include <gtest/gtest.h>

#include <nats/nats.h>

#include "online/hex_text.h"
#include "online/room_keys.h"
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

TEST_F(OnlinePermissionsTest, APlayerMakesOnlyNamedReadersOfARoomsLog) {
    jsCtx* js = jetStream(connect());
    jsErrCode code;
    jsConsumerInfo* info = nullptr;
    jsConsumerConfig unfiltered = consumerFor("all", nullptr, "_INBOX.all");
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &unfiltered, nullptr, &code), NATS_OK);
    jsConsumerConfig unnamed = consumerFor(nullptr, "trz.v1.room.abc.log", "_INBOX.unnamed");
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &unnamed, nullptr, &code), NATS_OK);
    jsConsumerConfig durable = consumerFor(nullptr, "trz.v1.room.abc.log", "_INBOX.durable");
    durable.Durable = "kept";
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &durable, nullptr, &code), NATS_OK);
    jsConsumerConfig presence = consumerFor("p", "trz.v1.room.abc.presence", "_INBOX.presence");
    EXPECT_NE(js_AddConsumer(&info, js, RoomStreamName, &presence, nullptr, &code), NATS_OK);
    jsConsumerConfig room = consumerFor("mine", "trz.v1.room.abc.log", "_INBOX.mine");
    ASSERT_EQ(js_AddConsumer(&info, js, RoomStreamName, &room, nullptr, &code), NATS_OK);
    jsConsumerInfo_Destroy(info);
    EXPECT_EQ(js_DeleteConsumer(js, RoomStreamName, "mine", nullptr, &code), NATS_OK);
}

TEST_F(OnlinePermissionsTest, APlayerPublishesAndListensOnRoomSubjectsOnly) {
    struct Case {
        const char* what;
        bool subscribe;
        const char* subject;
        bool allowed;
    };
    for (const Case& c : {
             Case{"publish to a room's log", false, "trz.v1.room.abc.log", true},
             Case{"publish to a room's presence", false, "trz.v1.room.abc.presence", true},
             Case{"listen to a room's presence", true, "trz.v1.room.abc.presence", true},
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

// NATS 2.9 cannot keep a player from reading every room's stored messages through a consumer
// filtered on a wildcard, nor from listening to every inbox: what it reads is sealed.
TEST_F(OnlinePermissionsTest, APlayerWatchingEveryRoomSeesSealedMessagesAndRoomNamesOnly) {
    const RoomSecret room = newRoomSecret();
    std::vector<BotResult> results = playInThreads(botsForGame(urls(), room, 2));
    expectOneOutcome(results);

    natsConnection* connection = connect();
    jsCtx* js = jetStream(connection);
    natsSubscription* snoop = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&snoop, connection, "_INBOX.snoop"), NATS_OK);
    jsConsumerConfig everything = consumerFor("snoop", "trz.v1.room.*.log", "_INBOX.snoop");
    jsConsumerInfo* info = nullptr;
    jsErrCode code;
    ASSERT_EQ(js_AddConsumer(&info, js, RoomStreamName, &everything, nullptr, &code), NATS_OK);
    jsConsumerInfo_Destroy(info);
    const RoomKeys keys = deriveRoomKeys(room);
    const RoomKeys guess = deriveRoomKeys(newRoomSecret());
    int seen = 0;
    natsMsg* message = nullptr;
    while (natsSubscription_NextMsg(&message, snoop, 1000) == NATS_OK) {
        const std::string subject = natsMsg_GetSubject(message);
        const std::string payload(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
        natsMsg_Destroy(message);
        if (payload.empty()) continue;  // a heartbeat
        ++seen;
        EXPECT_EQ(subject, keys.logSubject());
        EXPECT_EQ(subject.find(toHex(room)), std::string::npos) << "the secret never reaches the server";
        EXPECT_EQ(payload.find("trz1"), std::string::npos);
        EXPECT_FALSE(openMessage(guess, payload));
        EXPECT_TRUE(openMessage(keys, payload)) << "only the link's holders read it";
    }
    EXPECT_EQ(static_cast<std::uint64_t>(seen), results[0].lastSeq);
    natsSubscription_Destroy(snoop);
}

}  // namespace
}  // namespace onlinetest
