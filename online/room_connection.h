// One connection to a NATS server (or cluster) that many rooms of this program share.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nats/nats.h>

// The largest authorities' file read: a bundle of every authority a system trusts is some hundreds
// of kilobytes.
constexpr std::size_t AuthoritiesFileLimit = 4 << 20;

struct ConnectionSettings {
    std::vector<std::string> servers;  // nats://HOST:PORT, one or more members of a cluster; tls://HOST:PORT over TLS
    // The certificates of the authorities a TLS server's certificate must come from (a PEM file);
    // empty for the system's own.
    std::string caFile;
    std::string user = "player";       // the server's user for every game: it may touch room subjects only
    std::string password = "player";
    std::string name = "trizelle";
    int publishWaitMs = 2000;          // how long a publish waits for the server's answer
    // Messages handled on threads of the connection's own rather than the library's shared ones:
    // for the room service in a process that holds many clients too (the tests, the benchmark).
    bool ownThreads = false;
};

class RoomConnection {
public:
    // Nothing, and the reason in `error`, when no server of the list answers.
    static std::shared_ptr<RoomConnection> open(const ConnectionSettings& settings, std::string& error);
    ~RoomConnection();
    RoomConnection(const RoomConnection&) = delete;
    RoomConnection& operator=(const RoomConnection&) = delete;

    natsConnection* nats() const { return connection_; }
    jsCtx* jetStream() const { return jetStream_; }

    // `listener` runs on a library thread each time the connection comes back after a loss.
    void addReconnectListener(const void* owner, std::function<void()> listener);
    void removeReconnectListener(const void* owner);
    // Since when the connection has been up without a break; nothing while it is down, nor while
    // a reconnection has not been told to the listeners yet.
    std::optional<std::chrono::steady_clock::time_point> upSince() const;

private:
    RoomConnection() = default;
    static void onReconnected(natsConnection*, void* closure);

    natsConnection* connection_ = nullptr;
    jsCtx* jetStream_ = nullptr;
    mutable std::mutex mutex_;
    std::map<const void*, std::function<void()>> listeners_;
    std::chrono::steady_clock::time_point upSince_;
    std::uint64_t reconnectionsTold_ = 0;
};

// A line about the library's last failure on this thread.
std::string natsFailure(natsStatus status);
