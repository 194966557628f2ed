// One connection to a NATS server (or cluster) that many rooms of this program share.
#include "online/room_connection.h"

#include <algorithm>

#include "online/small_file.h"

std::string natsFailure(natsStatus status) {
    const char* text = nats_GetLastError(nullptr);
    return std::string(natsStatus_GetText(status)) + (text && *text ? std::string(": ") + text : std::string());
}

std::shared_ptr<RoomConnection> RoomConnection::open(const ConnectionSettings& settings, std::string& error) {
    std::shared_ptr<RoomConnection> room(new RoomConnection());
    natsOptions* options = nullptr;
    std::vector<const char*> servers;
    for (const std::string& server : settings.servers) servers.push_back(server.c_str());
    natsStatus status = natsOptions_Create(&options);
    if (status == NATS_OK) status = natsOptions_SetServers(options, servers.data(), static_cast<int>(servers.size()));
    if (status == NATS_OK) status = natsOptions_SetUserInfo(options, settings.user.c_str(), settings.password.c_str());
    if (status == NATS_OK) status = natsOptions_SetName(options, settings.name.c_str());
    // Over TLS the server's certificate must come from a trusted authority, or nothing is said to it.
    const bool secure = std::any_of(settings.servers.begin(), settings.servers.end(),
                                    [](const std::string& server) { return server.starts_with("tls://"); });
    if (status == NATS_OK && secure) status = natsOptions_SetSecure(options, true);
    if (status == NATS_OK && secure && !settings.caFile.empty()) {
        // Read here, as a regular file of sensible size: the library's own reading would wait for
        // ever on a FIFO.
        const SmallFile authorities = readSmallFile(settings.caFile, AuthoritiesFileLimit, Links::Follow);
        if (authorities.refusal != FileRefusal::None) {
            natsOptions_Destroy(options);
            error = "cannot read the authorities' file " + settings.caFile + ": not a regular file of sensible size";
            return nullptr;
        }
        status = natsOptions_SetCATrustedCertificates(options, authorities.text.c_str());
    }
    // A game keeps trying to come back for as long as it runs; the rooms read what they missed after.
    if (status == NATS_OK) status = natsOptions_SetMaxReconnect(options, -1);
    if (status == NATS_OK) status = natsOptions_SetReconnectWait(options, 100);
    if (status == NATS_OK) status = natsOptions_SetTimeout(options, 2000);
    if (status == NATS_OK) status = natsOptions_SetPingInterval(options, 2000);
    // A request made while the connection is down fails at once rather than after its whole wait.
    if (status == NATS_OK) status = natsOptions_SetFailRequestsOnDisconnect(options, true);
    // Many rooms in one program share a few delivery threads instead of one thread per subscription.
    if (status == NATS_OK && !settings.ownThreads) status = natsOptions_UseGlobalMessageDelivery(options, true);
    if (status == NATS_OK) status = natsOptions_SetReconnectedCB(options, &RoomConnection::onReconnected, room.get());
    if (status == NATS_OK) status = natsConnection_Connect(&room->connection_, options);
    natsOptions_Destroy(options);
    if (status == NATS_OK) {
        jsOptions jsOpts;
        jsOptions_Init(&jsOpts);
        jsOpts.Wait = settings.publishWaitMs;
        status = natsConnection_JetStream(&room->jetStream_, room->connection_, &jsOpts);
        std::lock_guard lock(room->mutex_);
        room->upSince_ = std::chrono::steady_clock::now();
    }
    if (status != NATS_OK) {
        error = "cannot connect to the server: " + natsFailure(status);
        return nullptr;
    }
    return room;
}

RoomConnection::~RoomConnection() {
    jsCtx_Destroy(jetStream_);
    if (connection_) {
        natsConnection_Close(connection_);
        natsConnection_Destroy(connection_);
    }
}

void RoomConnection::addReconnectListener(const void* owner, std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    listeners_[owner] = std::move(listener);
}

void RoomConnection::removeReconnectListener(const void* owner) {
    std::lock_guard lock(mutex_);
    listeners_.erase(owner);
}

std::optional<std::chrono::steady_clock::time_point> RoomConnection::upSince() const {
    if (natsConnection_Status(connection_) != NATS_CONN_STATUS_CONNECTED) return std::nullopt;
    // The library counts a reconnection before it calls back about it.
    std::uint64_t reconnections = 0;
    natsStatistics* statistics = nullptr;
    if (natsStatistics_Create(&statistics) != NATS_OK) return std::nullopt;
    const bool counted = natsConnection_GetStats(connection_, statistics) == NATS_OK &&
                         natsStatistics_GetCounts(statistics, nullptr, nullptr, nullptr, nullptr, &reconnections) == NATS_OK;
    natsStatistics_Destroy(statistics);
    std::lock_guard lock(mutex_);
    if (!counted || reconnections > reconnectionsTold_) return std::nullopt;
    return upSince_;
}

void RoomConnection::onReconnected(natsConnection*, void* closure) {
    auto* room = static_cast<RoomConnection*>(closure);
    std::lock_guard lock(room->mutex_);
    room->upSince_ = std::chrono::steady_clock::now();
    ++room->reconnectionsTold_;
    for (auto& [owner, listener] : room->listeners_) listener();
}
