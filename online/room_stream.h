// The server operator's one step: the stream that keeps every room's log.
#pragma once

#include <string>

#include <nats/nats.h>

#include "online/room/room_keys.h"

struct RoomStreamSettings {
    int replicas = 1;              // 3 on a three-node cluster: a stopped node loses nothing
    long long maxAgeSeconds = 30LL * 24 * 3600;  // a room is forgotten a month after it began
    long long maxEventsPerRoom = RoomMessageLimit;
    long long maxBytes = 8LL << 30;              // the whole stream on the server's disk
};

// Creates the stream, or brings an existing one to these settings; false with the reason in `error`.
// It needs the operator's user: players may not touch streams.
bool ensureRoomStream(natsConnection* connection, const RoomStreamSettings& settings, std::string& error);
