// One client of one room over NATS: the room's feed (a reader to catch up) read into its core,
// presence, and writes through the room service.
#include "online/room_client.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "online/room/hex_text.h"
#include "online/room/presence_pace.h"
#include "online/reader_service.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a machine looks for computer seats left behind.
constexpr std::chrono::milliseconds LookForLeavers{250};
// How often the resume record is written while the log is read.
constexpr std::chrono::milliseconds RecordEvery{250};
// The log only grows: however long ago someone said how far they read, that much is there to read.
constexpr std::chrono::hours EverHeard{24 * 365};

// The first 16 bytes of the text's SHA-512.
std::string messageId(const std::string& text) {
    std::array<std::uint8_t, crypto_hash_sha512_BYTES> digest;
    crypto_hash_sha512(digest.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return toHex(std::span(digest).first(16));
}

std::string randomName() {
    std::array<std::uint8_t, 12> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    std::string name = "r";
    name += toHex(bytes);
    return name;
}

std::uint64_t readDecimal(const char* text) {
    std::uint64_t value = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text) value = value * 10 + static_cast<std::uint64_t>(*text - '0');
    return value;
}

// The number after `label` in JetStream's answer (a stored event's "seq", a refusal's last sequence).
std::uint64_t numberAfter(const std::string& answer, const char* label) {
    const std::size_t found = answer.find(label);
    return found == std::string::npos ? 0 : readDecimal(answer.c_str() + found + std::strlen(label));
}

}  // namespace

RoomClient::RoomClient(std::shared_ptr<RoomConnection> connection, RoomClientSettings settings)
    : connection_(std::move(connection)),
      settings_(std::move(settings)),
      keys_(deriveRoomKeys(settings_.room)),
      core_(std::make_shared<RoomCore>(settings_.templateBoard, settings_.room, settings_.key, settings_.knownLog)),
      upkeep_(settings_.upkeep) {
    settings_.knownLog.clear();
}

RoomClient::~RoomClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        watchStop_ = true;
    }
    changed_.notify_all();
    core_->wake();
    if (watcher_.joinable()) watcher_.join();
    // The upkeep's step may be running: once removed, it is over and never runs again.
    if (upkeepId_ != 0) upkeep_->remove(upkeepId_);
    connection_->removeReconnectListener(this);
    // The server drops the reader once nobody listens to its inbox: players may not delete readers,
    // since anyone who saw a reader's name could then stop another player's.
    closeReader();
    natsSubscription* presence = nullptr;
    natsSubscription* feed = nullptr;
    {
        std::lock_guard lock(mutex_);
        presence = presenceSubscription_;
        presenceSubscription_ = nullptr;
        feed = feed_;
        feed_ = nullptr;
    }
    forget(presence);
    forget(feed);
    // The library may still be running a handler of ours: wait until every subscription is done.
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return openSubscriptions_ == 0; });
    }
    // The record's last writing, once nothing reads any more.
    std::lock_guard lock(recordMutex_);
    if (keep_) keep_(core_->resumeRecord());
    keep_ = nullptr;
}

bool RoomClient::start(std::string& error) {
    {
        std::lock_guard lock(mutex_);
        listeningSince_ = Clock::now();
    }
    connection_->addReconnectListener(this, [this] {
        std::lock_guard lock(mutex_);
        reopenReader_ = true;
        upkeepSoon();
        changed_.notify_all();
    });
    natsSubscription* presence = nullptr;
    natsStatus status = natsConnection_Subscribe(&presence, connection_->nats(), keys_.presenceSubject().c_str(),
                                                 &RoomClient::onPresenceMessage, this);
    if (status == NATS_OK) {
        std::lock_guard lock(mutex_);
        presenceSubscription_ = presence;
        ++openSubscriptions_;
        natsSubscription_SetOnCompleteCB(presence, &RoomClient::onSubscriptionDone, this);
    } else {
        error = "cannot listen to the room: " + natsFailure(status);
        return false;
    }
    if (settings_.followFeed) {
        // Listening before the reader is made: whatever is stored after the reader's start comes here.
        natsSubscription* feed = nullptr;
        status = natsConnection_Subscribe(&feed, connection_->nats(), keys_.feedSubject().c_str(),
                                          &RoomClient::onFeedMessage, this);
        if (status != NATS_OK) {
            error = "cannot listen to the room: " + natsFailure(status);
            return false;
        }
        natsSubscription_SetPendingLimits(feed, -1, -1);
        std::lock_guard lock(mutex_);
        feed_ = feed;
        ++openSubscriptions_;
        natsSubscription_SetOnCompleteCB(feed, &RoomClient::onSubscriptionDone, this);
    }
    // A cluster that just lost a node takes some seconds to choose who keeps the log's readers,
    // and the reader service's own connection may have to find another node first.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!openReader(error)) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!upkeep_) upkeep_ = std::make_shared<RoomUpkeep>(1);
    std::lock_guard lock(mutex_);
    nextPresence_ = Clock::now();
    presencePeriod_ = settings_.presenceInterval;
    upkeepId_ = upkeep_->add([this] { return upkeepStep(); });
    return true;
}

void RoomClient::upkeepSoon() {
    if (upkeepId_ != 0) upkeep_->poke(upkeepId_);
}

bool RoomClient::openReader(std::string& error) {
    closeReader();
    natsInbox* inbox = nullptr;
    natsStatus status = natsInbox_Create(&inbox);
    const std::string deliverTo = status == NATS_OK ? std::string(inbox) : std::string();
    natsInbox_Destroy(inbox);
    natsSubscription* reader = nullptr;
    if (status == NATS_OK)
        status = natsConnection_Subscribe(&reader, connection_->nats(), deliverTo.c_str(), &RoomClient::onLogMessage, this);
    if (status != NATS_OK) {
        error = "cannot read the room: " + natsFailure(status);
        return false;
    }
    // A game's log is small; a burst of it must never be dropped as a slow reader's backlog.
    natsSubscription_SetPendingLimits(reader, -1, -1);
    const std::string name = randomName();
    std::uint64_t from = 0;
    {
        std::lock_guard lock(mutex_);
        reader_ = reader;
        consumerName_ = name;
        ++openSubscriptions_;
        natsSubscription_SetOnCompleteCB(reader, &RoomClient::onSubscriptionDone, this);
        nextConsumerSeq_ = 1;
        lastHeard_ = Clock::now();
        from = lastRead();
    }
    // The server side's reader service makes the reader (online/reader_service.h): one that lives
    // only while this client listens, the only kind a player may have.
    ReaderRequest request;
    request.room = keys_.name;
    request.name = name;
    request.deliverTo = deliverTo;
    request.from = from == 0 ? 0 : from + 1;
    request.heartbeatMs = std::chrono::duration_cast<std::chrono::milliseconds>(settings_.heartbeat).count();
    request.door = keys_.door;
    request.catchUp = settings_.followFeed;
    const std::string text = formatReaderRequest(request);
    natsMsg* reply = nullptr;
    status = natsConnection_Request(&reply, connection_->nats(), readerSubject(keys_.name).c_str(), text.data(),
                                    static_cast<int>(text.size()), 5000);
    const std::string answer =
        reply ? std::string(natsMsg_GetData(reply), static_cast<std::size_t>(natsMsg_GetDataLength(reply))) : "";
    natsMsg_Destroy(reply);
    if (status != NATS_OK) {
        error = "cannot read the room's log: " + natsFailure(status) +
                (status == NATS_TIMEOUT || status == NATS_NO_RESPONDERS
                     ? " (no reader service answers: trizelle-rooms --serve beside the server)"
                     : "");
        return false;
    }
    if (answer.find("\"error\"") != std::string::npos) {
        error = "cannot read the room's log: " + answer;
        return false;
    }
    // Nothing was stored after this client's last event when the reader was made: the feed brings
    // everything from here on.
    if (settings_.followFeed && answer.find("\"num_pending\":") != std::string::npos &&
        numberAfter(answer, "\"num_pending\":") == 0) {
        std::lock_guard lock(mutex_);
        if (reader_ == reader && nextConsumerSeq_ == 1) readerCaughtUp();
    }
    return true;
}

std::uint64_t RoomClient::lastRead() const {
    return core_->inspect([](const RoomLog& log) { return log.state().lastSeq(); });
}

std::uint64_t RoomClient::othersRead() const {
    std::uint64_t furthest = 0;
    for (const Presence& heard : core_->present(EverHeard)) furthest = std::max(furthest, heard.lastSeq);
    return furthest;
}

void RoomClient::readerCaughtUp() {
    if (reader_) retired_.push_back(reader_);
    reader_ = nullptr;
    // Unsubscribed by the upkeep, outside the library's handlers.
    dropRetired_ = true;
    upkeepSoon();
    changed_.notify_all();
}

void RoomClient::onFeedMessage(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    static_cast<RoomClient*>(closure)->handleFeedMessage(message);
}

void RoomClient::handleFeedMessage(natsMsg* message) {
    const char* sequence = nullptr;
    const char* previous = nullptr;
    const bool numbered = natsMsgHeader_Get(message, "Nats-Sequence", &sequence) == NATS_OK &&
                          natsMsgHeader_Get(message, "Nats-Last-Sequence", &previous) == NATS_OK;
    const std::uint64_t seq = numbered ? readDecimal(sequence) : 0;
    const std::uint64_t before = numbered ? readDecimal(previous) : 0;
    std::string payload(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    natsMsg_Destroy(message);
    std::unique_lock lock(mutex_);
    if (stopping_ || seq == 0 || seq <= lastRead()) return;
    if (before != lastRead()) {
        // Ahead of what this client has: kept until the events before it are in. Without a reader
        // to bring them, they were lost (a reconnection, a server gone): a reader catches up.
        if (early_.size() < 1024) early_[before] = {seq, std::move(payload)};
        if (!reader_) {
            reopenReader_ = true;
            upkeepSoon();
        }
        changed_.notify_all();
        return;
    }
    applyMessage(seq, payload, lock);
    applyEarly(lock);
}

void RoomClient::applyEarly(std::unique_lock<std::mutex>& lock) {
    while (!stopping_) {
        const std::uint64_t last = lastRead();
        std::erase_if(early_, [&](const auto& entry) { return entry.second.first <= last; });
        const auto next = early_.find(last);
        if (next == early_.end()) return;
        const auto [seq, payload] = next->second;
        early_.erase(next);
        applyMessage(seq, payload, lock);
    }
}

void RoomClient::retireReader() {
    if (reader_) retired_.push_back(reader_);
    reader_ = nullptr;
    reopenReader_ = true;
    upkeepSoon();
    changed_.notify_all();
}

void RoomClient::closeReader() {
    std::vector<natsSubscription*> readers;
    {
        std::lock_guard lock(mutex_);
        readers.swap(retired_);
        if (reader_) readers.push_back(reader_);
        reader_ = nullptr;
    }
    for (natsSubscription* reader : readers) forget(reader);
}

void RoomClient::forget(natsSubscription* subscription) {
    if (!subscription) return;
    natsSubscription_Unsubscribe(subscription);
    natsSubscription_Destroy(subscription);
}

void RoomClient::onSubscriptionDone(void* closure) {
    auto* client = static_cast<RoomClient*>(closure);
    std::lock_guard lock(client->mutex_);
    --client->openSubscriptions_;
    client->changed_.notify_all();
}

void RoomClient::onLogMessage(natsConnection*, natsSubscription* subscription, natsMsg* message, void* closure) {
    static_cast<RoomClient*>(closure)->handleLogMessage(subscription, message);
}

void RoomClient::handleLogMessage(natsSubscription* subscription, natsMsg* message) {
    std::unique_lock lock(mutex_);
    if (subscription != reader_ || stopping_) {
        natsMsg_Destroy(message);
        return;
    }
    lastHeard_ = Clock::now();
    const char* status = nullptr;
    if (natsMsgHeader_Get(message, "Status", &status) == NATS_OK) {
        // A quiet log's heartbeat names the last event the server sent: one this reader never got
        // means the reader lost something, and a new one starts after the last event applied.
        const char* last = nullptr;
        if (natsMsgHeader_Get(message, "Nats-Last-Consumer", &last) == NATS_OK && readDecimal(last) >= nextConsumerSeq_) {
            retireReader();
        }
        natsMsg_Destroy(message);
        return;
    }
    jsMsgMetaData* meta = nullptr;
    if (natsMsg_GetMetaData(&meta, message) != NATS_OK) {
        natsMsg_Destroy(message);
        return;
    }
    const std::uint64_t consumerSeq = meta->Sequence.Consumer;
    const std::uint64_t seq = meta->Sequence.Stream;
    const std::uint64_t pending = meta->NumPending;
    jsMsgMetaData_Destroy(meta);
    const std::string payload(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    natsMsg_Destroy(message);
    if (consumerSeq != nextConsumerSeq_) {
        retireReader();
        return;
    }
    ++nextConsumerSeq_;
    applyMessage(seq, payload, lock);
    if (!settings_.followFeed || subscription != reader_) return;
    applyEarly(lock);
    if (pending == 0 && subscription == reader_) readerCaughtUp();
}

void RoomClient::applyMessage(std::uint64_t seq, const std::string& payload, std::unique_lock<std::mutex>& lock) {
    if (seq <= lastRead()) return;
    const TakenMessage taken = core_->take(seq, payload);
    if (taken.reading == Reading::ReadAgain) {
        // Out of step with the mover: the log is read again from its first event, and what the
        // feed brought early follows a log that is no more.
        early_.clear();
        retireReader();
        return;
    }
    changed_.notify_all();
    lock.unlock();
    if (settings_.onEvent) settings_.onEvent(seq, taken.text, taken.judgement);
    keepRecordNowAndThen();
    lock.lock();
}

PublishAnswer RoomClient::publish(const std::string& text, std::uint64_t expectedLast) {
    // The room service stores it (players may not write to a log themselves) for the room's door,
    // and passes JetStream's answer on. The same text gets the same id: a publish repeated after a
    // lost answer is stored once.
    WriteRequest request;
    request.door = keys_.door;
    request.expectedLast = expectedLast;
    request.messageId = messageId(text);
    request.payload = sealMessage(keys_, text);
    const std::string body = formatWriteRequest(request);
    natsMsg* reply = nullptr;
    const natsStatus status = natsConnection_Request(&reply, connection_->nats(), keys_.writeSubject().c_str(),
                                                     body.data(), static_cast<int>(body.size()), 5000);
    const std::string said =
        reply ? std::string(natsMsg_GetData(reply), static_cast<std::size_t>(natsMsg_GetDataLength(reply))) : "";
    natsMsg_Destroy(reply);
    if (status != NATS_OK) return {PublishStatus::Failed, 0, natsFailure(status)};
    if (said.find("\"error\"") == std::string::npos && said.find("\"seq\":") != std::string::npos)
        return {PublishStatus::Stored, numberAfter(said, "\"seq\":"), {}};
    if (said.find("wrong last sequence: ") != std::string::npos)
        return {PublishStatus::Raced, numberAfter(said, "wrong last sequence: "), {}};
    if (said.find("maximum messages per subject exceeded") != std::string::npos) return {PublishStatus::Full, 0, said};
    return {PublishStatus::Failed, 0, said.empty() ? std::string("the server did not answer") : said};
}

SubmitResult RoomClient::submit(const EventBuilder& build, std::chrono::milliseconds timeout) {
    return core_->submit(*this, build, timeout);
}

void RoomClient::letIn(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                       std::chrono::steady_clock::time_point until) {
    // The feed's and the reader's threads tell the core's waiters of every message they take.
    changed.wait_until(lock, until);
}

bool RoomClient::full() const { return core_->full(); }

void RoomClient::abandonSubmits() {
    abandoned_ = true;
    core_->wake();
}

bool RoomClient::givenUp() const { return abandoned_ || stopping_; }

bool RoomClient::connected() const { return natsConnection_Status(connection_->nats()) == NATS_CONN_STATUS_CONNECTED; }

std::chrono::milliseconds RoomClient::listenedWithoutBreak() const {
    const std::optional<Clock::time_point> up = connection_->upSince();
    if (!up) return std::chrono::milliseconds{0};
    std::lock_guard lock(mutex_);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - std::max(*up, listeningSince_));
}

bool RoomClient::publishRaw(const std::string& text, std::uint64_t expectedLast, std::string& error) {
    const PublishAnswer answer = publish(text, expectedLast);
    if (answer.status == PublishStatus::Stored) return true;
    error = answer.status == PublishStatus::Raced ? "raced" : answer.error;
    return false;
}

bool RoomClient::waitUntil(const Condition& condition, std::chrono::milliseconds timeout) const {
    auto& carrier = const_cast<RoomClient&>(*this);  // a wait changes nothing of the client
    return core_->waitUntil(carrier, [&](const RoomLog& log) { return condition(log.state()); }, Clock::now() + timeout);
}

ResumeRecord RoomClient::resumeRecord() const { return core_->resumeRecord(); }

int RoomClient::replays() const {
    return core_->inspect([](const RoomLog& log) { return log.replays(); });
}

std::chrono::milliseconds RoomClient::presencePeriod() const {
    std::lock_guard lock(mutex_);
    return presencePeriod_;
}

std::vector<Presence> RoomClient::present(std::chrono::milliseconds within) const { return core_->present(within); }

void RoomClient::onPresenceMessage(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    auto* client = static_cast<RoomClient*>(closure);
    const std::string payload(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    natsMsg_Destroy(message);
    client->core_->hear(payload);
}

void RoomClient::sayPresent(const std::string& text) {
    // The room service sends it on the room's presence subject, for the room's door.
    const std::string message = formatHereMessage({keys_.name, keys_.door, sealMessage(keys_, text)});
    natsConnection_Publish(connection_->nats(), keys_.hereSubject().c_str(), message.data(),
                           static_cast<int>(message.size()));
}

void RoomClient::sayPresentNow() {
    const std::string text = core_->presence();
    if (!text.empty()) sayPresent(text);
}

void RoomClient::keepRecords(std::function<void(const ResumeRecord&)> keep, bool takeOver) {
    {
        std::lock_guard lock(recordMutex_);
        keep_ = std::move(keep);
        if (keep_) keep_(core_->resumeRecord());
        lastRecord_ = Clock::now();
    }
    if (takeOver && !watcher_.joinable()) watcher_ = std::thread([this] { watchForLeavers(); });
}

// The key is in the record from its first writing; the log after it only shows what this machine
// read, so a record a little behind costs nothing.
void RoomClient::keepRecordNowAndThen() {
    std::lock_guard lock(recordMutex_);
    const auto now = Clock::now();
    if (!keep_ || now - lastRecord_ < RecordEvery) return;
    lastRecord_ = now;
    keep_(core_->resumeRecord());
}

void RoomClient::watchForLeavers() {
    std::unique_lock lock(mutex_);
    while (!changed_.wait_for(lock, LookForLeavers, [&] { return watchStop_; })) {
        lock.unlock();
        core_->takeOverStep(*this);
        lock.lock();
    }
}

RoomUpkeep::Clock::time_point RoomClient::upkeepStep() {
    std::unique_lock lock(mutex_);
    if (stopping_) return Clock::time_point::max();
    const auto now = Clock::now();
    const auto silence = 3 * settings_.heartbeat;
    if (reader_ && now - lastHeard_ > silence) reopenReader_ = true;
    if (dropRetired_) {
        dropRetired_ = false;
        std::vector<natsSubscription*> readers;
        readers.swap(retired_);
        lock.unlock();
        for (natsSubscription* reader : readers) forget(reader);
        return Clock::now();
    }
    // Following the feed, a lost event shows only when the next one comes; until then the
    // others' presence says they read further, and a reader catches up after a moment (the
    // feed may just be slower than their word).
    const bool behind = settings_.followFeed && !reader_ && othersRead() > lastRead();
    if (!behind) behindSince_.reset();
    else if (!behindSince_) behindSince_ = now;
    else if (now - *behindSince_ > std::chrono::milliseconds(1500)) {
        behindSince_.reset();
        reopenReader_ = true;
    }
    if ((reopenReader_ || now >= retryReader_) && !connected()) {
        // Nothing can be opened before the connection is back (which makes a new reader too), and
        // a request made meanwhile would only wait out its time.
        if (reader_) retireReader();
        reopenReader_ = false;
        retryReader_ = now + std::chrono::milliseconds(200);
    } else if (reopenReader_ || now >= retryReader_) {
        reopenReader_ = false;
        retryReader_ = Clock::time_point::max();
        lock.unlock();
        std::string error;
        const bool opened = openReader(error);
        lock.lock();
        if (!opened) retryReader_ = Clock::now() + std::chrono::milliseconds(200);
        return Clock::now();
    }
    if (now >= nextPresence_) {
        lock.unlock();
        sayPresentNow();
        lock.lock();
        presencePeriod_ = presencepace::nextPeriod(presencePeriod_, settings_.presenceInterval, settings_.presenceLongest,
                                                   upkeep_->lateness());
        nextPresence_ = Clock::now() + presencePeriod_;
    }
    auto wake = std::min(nextPresence_, retryReader_);
    if (behindSince_) wake = std::min(wake, *behindSince_ + std::chrono::milliseconds(1510));
    if (reader_) wake = std::min(wake, lastHeard_ + silence + std::chrono::milliseconds(10));
    return wake;
}
