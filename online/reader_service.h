// The server side's room service: players ask it for a reader of one room's log, and it makes
// one that lives only while its player listens; members ask it to write an event in the log or
// to say they are present. Players may do none of that themselves: the server could not stop
// them from making lasting readers, nor from writing into rooms whose name they saw. The service
// does it only for whoever shows the room's door (RoomKeys), which only the link gives.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "online/room_connection.h"

// What a member asks, on `trz.v1.reader.<room name>`:
//     trz1 reader <door> <consumer name> <deliver inbox> <first sequence> <heartbeat ms> [catch-up]
struct ReaderRequest {
    std::string room;         // the room's name, 32 lower-case hexadecimal digits
    std::string name;         // the reader's, 1 to 32 letters, digits, '-' or '_'
    std::string deliverTo;    // one of the player's inboxes: "_INBOX." and no wildcard
    std::uint64_t from = 0;   // the first log sequence to deliver (0: the whole log)
    std::int64_t heartbeatMs = 1000;  // 100 to 5000
    std::string door;         // the room's door, 64 lower-case hexadecimal digits
    // Only to catch up, for a client that follows the room's feed: when the log holds nothing from
    // `from` on, the service makes no reader and answers {"num_pending":0,...} at once.
    bool catchUp = false;
};

// What a member asks, on `trz.v1.write.<room name>`: a line, then the sealed event as the log keeps it.
//     trz1 write <door> <expected last subject sequence> <message id>\n<payload>
// The service stores it with JetStream's two headers and passes JetStream's answer on.
struct WriteRequest {
    std::string room;
    std::string door;
    std::uint64_t expectedLast = 0;  // 0: the room has no message yet
    std::string messageId;           // 32 lower-case hexadecimal digits
    std::string payload;             // at most MaxEventBytes + 64 bytes
};

// What a member says every second, on `trz.v1.here.<room name>`, answered by nothing: a line,
// then its sealed presence, which the service sends on the room's presence subject.
//     trz1 here <door>\n<payload>
struct HereMessage {
    std::string room;
    std::string door;
    std::string payload;
};

// The subjects players ask on, for a room's name.
std::string writeSubject(std::string_view roomName);
std::string formatWriteRequest(const WriteRequest& request);
std::optional<WriteRequest> parseWriteRequest(std::string_view subject, std::string_view text);
std::string formatHereMessage(const HereMessage& message);
std::optional<HereMessage> parseHereMessage(std::string_view subject, std::string_view text);

// The subject players ask on, for a room's name.
std::string readerSubject(std::string_view roomName);
std::string formatReaderRequest(const ReaderRequest& request);
// Nothing for a text the service does not take: a wildcard, a subject of another room, a bad number,
// a door that is not the room's.
std::optional<ReaderRequest> parseReaderRequest(std::string_view subject, std::string_view text);
// JetStream's request for the reader the service makes: in memory, on one node, without
// acknowledgements, gone 30 seconds after its player stops listening, never durable.
std::string consumerCreateJson(const ReaderRequest& request);

struct ReaderLimits {
    int perRoom = 24;                       // readers made for one room within `window`...
    std::chrono::seconds window{10};        // ...beyond which it refuses more for a while
};

class ReaderService {
public:
    // Serves on `connection`, which must be the operator's (players' permissions refuse it).
    static std::unique_ptr<ReaderService> start(std::shared_ptr<RoomConnection> connection, ReaderLimits limits,
                                                std::string& error);
    ~ReaderService();
    ReaderService(const ReaderService&) = delete;
    ReaderService& operator=(const ReaderService&) = delete;

private:
    ReaderService(std::shared_ptr<RoomConnection> connection, ReaderLimits limits)
        : connection_(std::move(connection)), limits_(limits) {}
    static void onRequest(natsConnection*, natsSubscription*, natsMsg* message, void* closure);
    static void onWrite(natsConnection*, natsSubscription*, natsMsg* message, void* closure);
    static void onHere(natsConnection*, natsSubscription*, natsMsg* message, void* closure);
    static void onAnswer(natsConnection*, natsSubscription*, natsMsg* message, void* closure);
    void handle(natsMsg* message);
    void write(natsMsg* message);
    // The service's own inbox that JetStream answers for the player's `reply`; with `reader`, the
    // answer is the room's last event, and the reader is made only when the log holds more.
    std::string awaitAnswer(const std::string& reply, std::optional<ReaderRequest> reader = std::nullopt);
    void makeReader(const ReaderRequest& request, const std::string& reply);
    struct Waiting {
        std::string reply;
        std::chrono::steady_clock::time_point since;
        std::optional<ReaderRequest> reader;
    };
    // Counts one more reader for `room`; false when the room had its share lately.
    bool allow(const std::string& room);

    std::shared_ptr<RoomConnection> connection_;
    ReaderLimits limits_;
    natsSubscription* subscription_ = nullptr;
    natsSubscription* writes_ = nullptr;
    natsSubscription* heres_ = nullptr;
    natsSubscription* answers_ = nullptr;  // JetStream's answers, on the service's own inbox
    std::string inbox_;
    std::mutex mutex_;
    std::map<std::string, std::pair<std::chrono::steady_clock::time_point, int>> made_;
    // The players' reply subjects of the requests JetStream has not answered yet, by token.
    std::map<std::string, Waiting> waiting_;
    std::uint64_t lastToken_ = 0;
    std::chrono::steady_clock::time_point lastSweep_{};
};
