// The server side's room service: readers of one room's log that live only while their player
// listens, and the members' events and presence written for whoever shows the room's door.
#include "online/reader_service.h"

#include <algorithm>
#include <array>
#include <vector>

#include "online/room/hex_text.h"
#include "online/room/room_event.h"
#include "online/room/room_keys.h"

namespace {

constexpr std::string_view ReaderPrefix = "trz.v1.reader.";
constexpr std::string_view WritePrefix = "trz.v1.write.";
constexpr std::string_view HerePrefix = "trz.v1.here.";
constexpr std::string_view Version = "trz1 reader ";
constexpr std::string_view WriteVersion = "trz1 write ";
constexpr std::string_view HereVersion = "trz1 here ";

bool lowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool nameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

// An inbox token: letters, digits, '-', '_' ; tokens joined by dots, none empty.
bool inboxSubject(std::string_view subject) {
    if (!subject.starts_with("_INBOX.") || subject.size() > 128) return false;
    std::string_view rest = subject.substr(7);
    if (rest.empty() || rest.front() == '.' || rest.back() == '.' || rest.find("..") != std::string_view::npos)
        return false;
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == '.' || nameChar(c); });
}

std::optional<std::uint64_t> decimal(std::string_view word) {
    if (word.empty() || word.size() > 19 || (word.size() > 1 && word.front() == '0')) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t blank = text.find(' ', start);
        found.push_back(text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return found;
}

// The room's name after `prefix` in `subject`, when it is one (32 lower-case hexadecimal digits).
std::optional<std::string> roomOf(std::string_view subject, std::string_view prefix) {
    if (!subject.starts_with(prefix)) return std::nullopt;
    const std::string_view room = subject.substr(prefix.size());
    if (room.size() != 32 || !lowerHex(room)) return std::nullopt;
    return std::string(room);
}

// The door opens `room`: its digest is the room's name. A cheap check, made before anything else
// is done for a request, so that requests for rooms one cannot open cost the service little.
bool opens(std::string_view door, const std::string& room) {
    std::array<std::uint8_t, 32> bytes;
    return fromHex(door, bytes) && roomNameOfDoor(bytes) == room;
}

// The first line of a message and what follows it, as bytes.
std::optional<std::pair<std::string_view, std::string_view>> splitLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || end > 256) return std::nullopt;
    return std::pair{text.substr(0, end), text.substr(end + 1)};
}

void answer(natsConnection* connection, const char* reply, const std::string& text) {
    if (reply != nullptr && *reply != '\0') natsConnection_Publish(connection, reply, text.data(), static_cast<int>(text.size()));
}

std::string refusal(int code, const std::string& why) {
    return "{\"error\":{\"code\":" + std::to_string(code) + ",\"description\":\"" + why + "\"}}";
}

}  // namespace

std::string readerSubject(std::string_view roomName) { return std::string(ReaderPrefix) + std::string(roomName); }
std::string writeSubject(std::string_view roomName) { return std::string(WritePrefix) + std::string(roomName); }

std::string formatReaderRequest(const ReaderRequest& request) {
    return std::string(Version) + request.door + " " + request.name + " " + request.deliverTo + " " +
           std::to_string(request.from) + " " + std::to_string(request.heartbeatMs) + (request.catchUp ? " catch-up" : "");
}

std::string formatWriteRequest(const WriteRequest& request) {
    return std::string(WriteVersion) + request.door + " " + std::to_string(request.expectedLast) + " " +
           request.messageId + "\n" + request.payload;
}

std::optional<WriteRequest> parseWriteRequest(std::string_view subject, std::string_view text) {
    const std::optional<std::string> room = roomOf(subject, WritePrefix);
    const auto split = splitLine(text);
    if (!room || !split || !split->first.starts_with(WriteVersion)) return std::nullopt;
    const std::vector<std::string_view> parts = words(split->first.substr(WriteVersion.size()));
    if (parts.size() != 3 || !opens(parts[0], *room)) return std::nullopt;
    const std::optional<std::uint64_t> expected = decimal(parts[1]);
    if (!expected || parts[2].size() != 32 || !lowerHex(parts[2])) return std::nullopt;
    if (split->second.empty() || split->second.size() > MaxEventBytes + 64) return std::nullopt;
    return WriteRequest{*room, std::string(parts[0]), *expected, std::string(parts[2]), std::string(split->second)};
}

std::string formatHereMessage(const HereMessage& message) {
    return std::string(HereVersion) + message.door + "\n" + message.payload;
}

std::optional<HereMessage> parseHereMessage(std::string_view subject, std::string_view text) {
    const std::optional<std::string> room = roomOf(subject, HerePrefix);
    const auto split = splitLine(text);
    if (!room || !split || !split->first.starts_with(HereVersion)) return std::nullopt;
    const std::string_view door = split->first.substr(HereVersion.size());
    if (!opens(door, *room) || split->second.empty() || split->second.size() > 1024) return std::nullopt;
    return HereMessage{*room, std::string(door), std::string(split->second)};
}

std::optional<ReaderRequest> parseReaderRequest(std::string_view subject, std::string_view text) {
    const std::optional<std::string> room = roomOf(subject, ReaderPrefix);
    if (!room || !text.starts_with(Version)) return std::nullopt;
    ReaderRequest request;
    request.room = *room;
    const std::vector<std::string_view> all = words(text.substr(Version.size()));
    if (all.size() == 6 && all[5] == "catch-up") request.catchUp = true;
    if (all.size() != (request.catchUp ? 6u : 5u) || !opens(all[0], request.room)) return std::nullopt;
    request.door = std::string(all[0]);
    const std::vector<std::string_view> parts(all.begin() + 1, all.begin() + 5);
    if (parts[0].empty() || parts[0].size() > 32 || !std::all_of(parts[0].begin(), parts[0].end(), nameChar))
        return std::nullopt;
    if (!inboxSubject(parts[1])) return std::nullopt;
    const std::optional<std::uint64_t> from = decimal(parts[2]);
    const std::optional<std::uint64_t> heartbeat = decimal(parts[3]);
    if (!from || !heartbeat || *heartbeat < 100 || *heartbeat > 5000) return std::nullopt;
    request.name = std::string(parts[0]);
    request.deliverTo = std::string(parts[1]);
    request.from = *from;
    request.heartbeatMs = static_cast<std::int64_t>(*heartbeat);
    return request;
}

std::string consumerCreateJson(const ReaderRequest& request) {
    std::string config = "{\"name\":\"" + request.name + "\",\"filter_subject\":\"trz.v1.room." + request.room +
                         ".log\",\"deliver_subject\":\"" + request.deliverTo + "\",\"ack_policy\":\"none\"";
    config += request.from == 0 ? ",\"deliver_policy\":\"all\""
                                : ",\"deliver_policy\":\"by_start_sequence\",\"opt_start_seq\":" + std::to_string(request.from);
    config += ",\"idle_heartbeat\":" + std::to_string(request.heartbeatMs * 1000000) +
              ",\"inactive_threshold\":30000000000,\"mem_storage\":true,\"num_replicas\":1}";
    return std::string("{\"stream_name\":\"") + RoomStreamName + "\",\"config\":" + config + "}";
}

std::unique_ptr<ReaderService> ReaderService::start(std::shared_ptr<RoomConnection> connection, ReaderLimits limits,
                                                    std::string& error) {
    std::unique_ptr<ReaderService> service(new ReaderService(std::move(connection), limits));
    natsInbox* inbox = nullptr;
    natsStatus status = natsInbox_Create(&inbox);
    if (status == NATS_OK) service->inbox_ = inbox;
    natsInbox_Destroy(inbox);
    const std::string answers = service->inbox_ + ".*";
    if (status == NATS_OK)
        status = natsConnection_Subscribe(&service->answers_, service->connection_->nats(), answers.c_str(),
                                          &ReaderService::onAnswer, service.get());
    const std::string subject = std::string(ReaderPrefix) + "*";
    // A queue group: several services on a cluster's nodes share the requests.
    if (status == NATS_OK)
        status = natsConnection_QueueSubscribe(&service->subscription_, service->connection_->nats(), subject.c_str(),
                                               "trizelle-readers", &ReaderService::onRequest, service.get());
    const std::string writes = std::string(WritePrefix) + "*";
    if (status == NATS_OK)
        status = natsConnection_QueueSubscribe(&service->writes_, service->connection_->nats(), writes.c_str(),
                                               "trizelle-writers", &ReaderService::onWrite, service.get());
    const std::string heres = std::string(HerePrefix) + "*";
    if (status == NATS_OK)
        status = natsConnection_QueueSubscribe(&service->heres_, service->connection_->nats(), heres.c_str(),
                                               "trizelle-presence", &ReaderService::onHere, service.get());
    // A burst of a thousand rooms' events must not be dropped as a slow subscriber's backlog.
    for (natsSubscription* subscription : {service->subscription_, service->writes_, service->heres_, service->answers_})
        if (subscription) natsSubscription_SetPendingLimits(subscription, -1, -1);
    if (status == NATS_OK) natsConnection_FlushTimeout(service->connection_->nats(), 5000);
    if (status != NATS_OK) {
        error = natsStatus_GetText(status);
        return nullptr;
    }
    return service;
}

ReaderService::~ReaderService() {
    for (natsSubscription* subscription : {subscription_, writes_, heres_, answers_}) {
        if (!subscription) continue;
        natsSubscription_Unsubscribe(subscription);
        natsSubscription_Destroy(subscription);
    }
}

void ReaderService::onAnswer(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    auto* service = static_cast<ReaderService*>(closure);
    const std::string subject = natsMsg_GetSubject(message);
    std::optional<Waiting> waiting;
    {
        std::lock_guard lock(service->mutex_);
        const auto found = service->waiting_.find(subject.substr(service->inbox_.size() + 1));
        if (found != service->waiting_.end()) {
            waiting = std::move(found->second);
            service->waiting_.erase(found);
        }
    }
    const std::string text(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    natsMsg_Destroy(message);
    if (!waiting) return;
    if (!waiting->reader) return answer(service->connection_->nats(), waiting->reply.c_str(), text);
    // The room's last event, or "no message found" for a room with none: a client that has read as
    // far needs no reader, the feed brings it the rest. Anything else, a reader is made.
    const bool none = text.find("\"err_code\":10037") != std::string::npos;
    const std::size_t at = text.find("\"seq\":");
    if (none || (text.find("\"error\"") == std::string::npos && at != std::string::npos)) {
        const std::size_t digits = none ? 0 : at + 6;
        const std::optional<std::uint64_t> last =
            none ? 0 : decimal(std::string_view(text).substr(digits, text.find_first_not_of("0123456789", digits) - digits));
        if (last && *last < std::max<std::uint64_t>(waiting->reader->from, 1))
            return answer(service->connection_->nats(), waiting->reply.c_str(), "{\"num_pending\":0,\"caught_up\":true}");
    }
    service->makeReader(*waiting->reader, waiting->reply);
}

void ReaderService::onRequest(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    static_cast<ReaderService*>(closure)->handle(message);
    natsMsg_Destroy(message);
}

void ReaderService::onWrite(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    static_cast<ReaderService*>(closure)->write(message);
    natsMsg_Destroy(message);
}

void ReaderService::onHere(natsConnection* connection, natsSubscription*, natsMsg* message, void*) {
    const std::string_view text(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    const std::optional<HereMessage> here = parseHereMessage(natsMsg_GetSubject(message), text);
    if (here) {
        const std::string subject = "trz.v1.room." + here->room + ".presence";
        natsConnection_Publish(connection, subject.c_str(), here->payload.data(), static_cast<int>(here->payload.size()));
    }
    natsMsg_Destroy(message);
}

std::string ReaderService::awaitAnswer(const std::string& reply, std::optional<ReaderRequest> reader) {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // Answers that never came are forgotten: the player has given up on them long since.
    if (waiting_.size() > 4096 || now - lastSweep_ > std::chrono::seconds(5)) {
        std::erase_if(waiting_, [&](const auto& entry) { return now - entry.second.since > std::chrono::seconds(30); });
        lastSweep_ = now;
    }
    const std::string token = std::to_string(++lastToken_);
    waiting_[token] = {reply, now, std::move(reader)};
    return inbox_ + "." + token;
}

void ReaderService::write(natsMsg* message) {
    natsConnection* connection = connection_->nats();
    const char* reply = natsMsg_GetReply(message);
    const std::string_view text(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    const std::optional<WriteRequest> request = parseWriteRequest(natsMsg_GetSubject(message), text);
    if (!request) return answer(connection, reply, refusal(400, "écriture refusée"));
    if (reply == nullptr || !inboxSubject(reply)) return;
    // The event goes in the log as the member sealed it, with the headers that make the server keep
    // it only after the event its sender had read, and only once.
    const std::string log = "trz.v1.room." + request->room + ".log";
    const std::string answerTo = awaitAnswer(reply);
    natsMsg* event = nullptr;
    if (natsMsg_Create(&event, log.c_str(), answerTo.c_str(), request->payload.data(),
                       static_cast<int>(request->payload.size())) != NATS_OK)
        return;
    natsMsgHeader_Set(event, "Nats-Expected-Last-Subject-Sequence", std::to_string(request->expectedLast).c_str());
    natsMsgHeader_Set(event, "Nats-Msg-Id", request->messageId.c_str());
    natsConnection_PublishMsg(connection, event);
    natsMsg_Destroy(event);
}

bool ReaderService::allow(const std::string& room) {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // Rooms quiet for a while are forgotten, so that the count stays as small as the rooms being joined.
    if (made_.size() > 4096)
        std::erase_if(made_, [&](const auto& entry) { return now - entry.second.first > limits_.window; });
    auto& [since, count] = made_[room];
    if (now - since > limits_.window) {
        since = now;
        count = 0;
    }
    return ++count <= limits_.perRoom;
}

void ReaderService::handle(natsMsg* message) {
    natsConnection* connection = connection_->nats();
    const char* reply = natsMsg_GetReply(message);
    const std::string_view text(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    const std::optional<ReaderRequest> request = parseReaderRequest(natsMsg_GetSubject(message), text);
    if (!request) return answer(connection, reply, refusal(400, "demande de lecteur refusée"));
    // JetStream's answer goes to the reply subject: an inbox only, never a room's log.
    if (reply == nullptr || !inboxSubject(reply)) return;
    if (!allow(request->room)) return answer(connection, reply, refusal(429, "trop de lecteurs pour cette partie"));
    if (request->catchUp) {
        // Making a reader goes through a cluster's metadata leader, one after the other; the room's
        // last event is the stream leader's answer alone, and most rooms have nothing to catch up.
        const std::string last = std::string("$JS.API.STREAM.MSG.GET.") + RoomStreamName;
        const std::string body = "{\"last_by_subj\":\"trz.v1.room." + request->room + ".log\"}";
        const std::string answerTo = awaitAnswer(reply, *request);
        natsConnection_PublishRequest(connection, last.c_str(), answerTo.c_str(), body.data(), static_cast<int>(body.size()));
        return;
    }
    makeReader(*request, reply);
}

void ReaderService::makeReader(const ReaderRequest& request, const std::string& reply) {
    // JetStream answers the service's own inbox, and the service passes the answer on as it came:
    // on a cluster an answer sent by JetStream straight to another client's inbox does not always
    // find it. Requests are not waited for one by one, so that a slow one (a cluster choosing a
    // new leader) holds up no other.
    const std::string create = std::string("$JS.API.CONSUMER.CREATE.") + RoomStreamName + "." + request.name +
                               ".trz.v1.room." + request.room + ".log";
    const std::string body = consumerCreateJson(request);
    const std::string answerTo = awaitAnswer(reply);
    natsConnection_PublishRequest(connection_->nats(), create.c_str(), answerTo.c_str(), body.data(),
                                  static_cast<int>(body.size()));
}
