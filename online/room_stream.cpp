// The server operator's one step: the stream that keeps every room's log.
#include "online/room_stream.h"

#include "online/room_connection.h"
#include "online/room/room_event.h"
#include "online/room/room_keys.h"

bool ensureRoomStream(natsConnection* connection, const RoomStreamSettings& settings, std::string& error) {
    jsCtx* js = nullptr;
    natsStatus status = natsConnection_JetStream(&js, connection, nullptr);
    if (status != NATS_OK) {
        error = natsFailure(status);
        return false;
    }
    const char* subjects[] = {RoomLogSubjects};
    jsStreamConfig config;
    jsStreamConfig_Init(&config);
    config.Name = RoomStreamName;
    config.Subjects = subjects;
    config.SubjectsLen = 1;
    config.Storage = js_FileStorage;
    config.Replicas = settings.replicas;
    config.MaxAge = settings.maxAgeSeconds * 1000000000LL;
    config.MaxBytes = settings.maxBytes;
    config.MaxMsgsPerSubject = settings.maxEventsPerRoom;
    // A full room refuses more events rather than forgetting its first ones, which every late joiner needs.
    config.Discard = js_DiscardNew;
    config.DiscardNewPerSubject = true;
    // A sealed event is its text plus 40 bytes.
    config.MaxMsgSize = static_cast<int32_t>(MaxEventBytes + 64);
    // Long enough for a client to retry a publish across a server's restart.
    config.Duplicates = 120LL * 1000000000LL;
    config.DenyDelete = true;
    config.DenyPurge = true;
    // Each stored event is sent again on the room's feed subject, with its sequence and the room's
    // sequence before it: a client follows its room there with one plain subscription, and needs
    // a reader (a consumer, which costs the server far more) only to catch up.
    jsRePublish feed;
    jsRePublish_Init(&feed);
    feed.Source = RoomLogSubjects;
    feed.Destination = RoomFeedSubjects;
    config.RePublish = &feed;
    jsStreamInfo* info = nullptr;
    jsErrCode code = static_cast<jsErrCode>(0);
    status = js_AddStream(&info, js, &config, nullptr, &code);
    if (status != NATS_OK && code == JSStreamNameExistErr) status = js_UpdateStream(&info, js, &config, nullptr, &code);
    if (status != NATS_OK) error = "cannot set up the room stream: " + natsFailure(status);
    jsStreamInfo_Destroy(info);
    jsCtx_Destroy(js);
    return status == NATS_OK;
}
