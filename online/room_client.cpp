// One client of one room: reads the log in order, applies it, and publishes its own events after it.
#include "online/room_client.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

#include "online/hex_text.h"
#include "online/reader_service.h"

namespace {

using Clock = std::chrono::steady_clock;

// How many recent judgements a client remembers for the events its own thread is waiting on.
constexpr std::size_t RememberedJudgements = 512;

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
      state_(settings_.templateBoard, keys_.name) {
    for (const LoggedEvent& entry : settings_.knownLog) {
        const std::optional<RoomEvent> event = entry.text.empty() ? std::nullopt : decodeEvent(entry.text);
        const Verdict verdict = event ? state_.apply(*event, entry.seq).verdict : Verdict::Refused;
        if (!event) state_.skip(entry.seq);
        // A record this client cannot follow again is of no use: the log is read from its start.
        if (verdict == Verdict::Diverged) {
            state_ = RoomState(settings_.templateBoard, keys_.name);
            log_.clear();
            break;
        }
        log_.push_back(entry);
    }
    settings_.knownLog.clear();
}

RoomClient::~RoomClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (maintenance_.joinable()) maintenance_.join();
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
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return openSubscriptions_ == 0; });
}

bool RoomClient::start(std::string& error) {
    {
        std::lock_guard lock(mutex_);
        listeningSince_ = Clock::now();
    }
    connection_->addReconnectListener(this, [this] {
        std::lock_guard lock(mutex_);
        reopenReader_ = true;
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
    maintenance_ = std::thread([this] { maintain(); });
    return true;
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
        from = state_.lastSeq();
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
        if (reader_ == reader && nextConsumerSeq_ == 1) caughtUp();
    }
    return true;
}

void RoomClient::caughtUp() {
    if (reader_) retired_.push_back(reader_);
    reader_ = nullptr;
    // Unsubscribed by the maintenance thread, outside the library's handlers.
    dropRetired_ = true;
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
    if (stopping_ || seq == 0 || seq <= state_.lastSeq()) return;
    if (before != state_.lastSeq()) {
        // Ahead of what this client has: kept until the events before it are in. Without a reader
        // to bring them, they were lost (a reconnection, a server gone): a reader catches up.
        if (early_.size() < 1024) early_[before] = {seq, std::move(payload)};
        if (!reader_) reopenReader_ = true;
        changed_.notify_all();
        return;
    }
    const std::optional<std::string> text = openMessage(keys_, payload);
    applyText(seq, text ? *text : std::string(), lock);
    applyEarly(lock);
}

void RoomClient::applyEarly(std::unique_lock<std::mutex>& lock) {
    while (!stopping_) {
        std::erase_if(early_, [&](const auto& entry) { return entry.second.first <= state_.lastSeq(); });
        const auto next = early_.find(state_.lastSeq());
        if (next == early_.end()) return;
        const auto [seq, payload] = next->second;
        early_.erase(next);
        const std::optional<std::string> text = openMessage(keys_, payload);
        applyText(seq, text ? *text : std::string(), lock);
    }
}

void RoomClient::retireReader() {
    if (reader_) retired_.push_back(reader_);
    reader_ = nullptr;
    reopenReader_ = true;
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
    if (seq > state_.lastSeq()) {
        const std::optional<std::string> text = openMessage(keys_, payload);
        applyText(seq, text ? *text : std::string(), lock);
    }
    if (!settings_.followFeed || subscription != reader_) return;
    applyEarly(lock);
    if (pending == 0 && subscription == reader_) caughtUp();
}

void RoomClient::applyText(std::uint64_t seq, const std::string& text, std::unique_lock<std::mutex>& lock) {
    const std::optional<RoomEvent> event = text.empty() ? std::nullopt : decodeEvent(text);
    Judgement judgement{Verdict::Refused, "no event"};
    if (!event) {
        state_.skip(seq);
        log_.push_back({seq, {}});
    } else {
        judgement = state_.apply(*event, seq);
        if (judgement.verdict == Verdict::Diverged) {
            if (divergedAt_ != seq) {
                // Out of step with the mover: this client starts again from the first event. If it
                // meets the same move again, the mover is the one out of step.
                divergedAt_ = seq;
                ++replays_;
                state_ = RoomState(settings_.templateBoard, keys_.name);
                log_.clear();
                judgements_.clear();
                textSeqs_.clear();
                early_.clear();
                retireReader();
                return;
            }
            state_.skip(seq);
            judgement.verdict = Verdict::Refused;
        }
        log_.push_back({seq, text});
    }
    judgements_[seq] = judgement;
    if (!text.empty()) textSeqs_[text] = seq;
    while (judgements_.size() > RememberedJudgements) judgements_.erase(judgements_.begin());
    if (textSeqs_.size() > RememberedJudgements) textSeqs_.clear();
    changed_.notify_all();
    if (settings_.onEvent) {
        const auto hook = settings_.onEvent;
        lock.unlock();
        hook(seq, text, judgement);
        lock.lock();
    }
}

RoomClient::PublishAnswer RoomClient::publish(const std::string& text, std::uint64_t expectedLast) {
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
    const auto deadline = Clock::now() + timeout;
    std::string text;
    std::uint64_t base = 0;
    std::string lastError = "the server did not answer";
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (!text.empty()) {
                // Stored by an earlier try whose answer was lost.
                if (const auto found = textSeqs_.find(text); found != textSeqs_.end()) {
                    const auto judged = judgements_.find(found->second);
                    if (judged == judgements_.end()) return {SubmitOutcome::Refused, found->second, "judged long ago"};
                    return {judged->second.verdict == Verdict::Accepted ? SubmitOutcome::Applied : SubmitOutcome::Refused,
                            found->second, judged->second.reason};
                }
            }
            if (full_ || static_cast<long long>(log_.size()) >= RoomMessageLimit)
                return {SubmitOutcome::Full, 0, "the room holds as many messages as the server keeps"};
            if (text.empty() || state_.lastSeq() != base) {
                if (!settings_.key) return {SubmitOutcome::Refused, 0, "this client has no key"};
                std::optional<RoomEvent> event = build(state_);
                if (!event) return {SubmitOutcome::NothingToDo, 0, {}};
                event->base = state_.lastSeq();
                signEvent(*event, keys_.name, *settings_.key);
                const Judgement judgement = state_.judge(*event);
                if (judgement.verdict != Verdict::Accepted) return {SubmitOutcome::Refused, 0, judgement.reason};
                text = encodeEvent(*event);
                base = event->base;
            }
        }
        if (Clock::now() >= deadline || givenUp()) return {SubmitOutcome::TimedOut, 0, lastError};
        // While the connection is away a publish would only wait out its time: the same text goes
        // once it is back, unless the caller gives up first.
        const PublishAnswer answer =
            connected() ? publish(text, base) : PublishAnswer{PublishStatus::Failed, 0, "no connection to the server"};
        std::unique_lock lock(mutex_);
        switch (answer.status) {
            case PublishStatus::Stored:
                if (!changed_.wait_until(lock, deadline, [&] { return textSeqs_.count(text) != 0 || abandoned_; }))
                    return {SubmitOutcome::TimedOut, answer.seq, "stored but not read back in time"};
                break;
            case PublishStatus::Raced:
                // Someone wrote first: read up to what they wrote, then build again.
                changed_.wait_until(lock, deadline, [&] {
                    return (state_.lastSeq() >= answer.seq && state_.lastSeq() != base) || abandoned_;
                });
                break;
            case PublishStatus::Full:
                full_ = true;
                changed_.notify_all();
                return {SubmitOutcome::Full, 0, answer.error};
            case PublishStatus::Failed:
                lastError = answer.error;
                changed_.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(250)),
                                    [&] { return state_.lastSeq() != base || stopping_ || abandoned_; });
                break;
        }
    }
}

bool RoomClient::full() const {
    std::lock_guard lock(mutex_);
    return full_ || static_cast<long long>(log_.size()) >= RoomMessageLimit;
}

void RoomClient::abandonSubmits() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

bool RoomClient::givenUp() const {
    std::lock_guard lock(mutex_);
    return abandoned_ || stopping_;
}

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
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return condition(state_) || abandoned_; }) && !abandoned_;
}

ResumeRecord RoomClient::resumeRecord() const {
    std::lock_guard lock(mutex_);
    return {settings_.room, settings_.key, log_};
}

int RoomClient::replays() const {
    std::lock_guard lock(mutex_);
    return replays_;
}

std::vector<Presence> RoomClient::present(std::chrono::milliseconds within) const {
    std::lock_guard lock(mutex_);
    std::vector<Presence> heard;
    const auto now = Clock::now();
    for (const auto& [key, entry] : presence_)
        if (now - entry.second <= within) heard.push_back(entry.first);
    return heard;
}

void RoomClient::onPresenceMessage(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    auto* client = static_cast<RoomClient*>(closure);
    const std::string payload(natsMsg_GetData(message), static_cast<std::size_t>(natsMsg_GetDataLength(message)));
    natsMsg_Destroy(message);
    const std::optional<std::string> text = openMessage(client->keys_, payload);
    const std::optional<Presence> presence = text ? decodePresence(*text, client->keys_.name) : std::nullopt;
    if (!presence) return;
    std::lock_guard lock(client->mutex_);
    auto found = client->presence_.find(presence->key);
    if (found != client->presence_.end() && found->second.first.counter >= presence->counter) return;
    client->presence_[presence->key] = {*presence, Clock::now()};
    client->othersRead_ = std::max(client->othersRead_, presence->lastSeq);
}

void RoomClient::sayPresent() {
    if (!settings_.key) return;
    Presence presence;
    presence.key = settings_.key->publicKey();
    {
        std::lock_guard lock(mutex_);
        presence.lastSeq = state_.lastSeq();
        // Milliseconds of the wall clock, so that a client started again goes on above its old counter.
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
        presenceCounter_ = std::max(presenceCounter_ + 1, static_cast<std::uint64_t>(wall));
        presence.counter = presenceCounter_;
    }
    // The room service sends it on the room's presence subject, for the room's door.
    const std::string message =
        formatHereMessage({keys_.name, keys_.door, sealMessage(keys_, encodePresence(presence, keys_.name, *settings_.key))});
    natsConnection_Publish(connection_->nats(), keys_.hereSubject().c_str(), message.data(),
                           static_cast<int>(message.size()));
}

void RoomClient::maintain() {
    std::unique_lock lock(mutex_);
    auto nextPresence = Clock::now();
    auto retryReader = Clock::time_point::max();
    const auto silence = 3 * settings_.heartbeat;
    while (!stopping_) {
        const auto now = Clock::now();
        if (reader_ && now - lastHeard_ > silence) reopenReader_ = true;
        if (dropRetired_) {
            dropRetired_ = false;
            std::vector<natsSubscription*> readers;
            readers.swap(retired_);
            lock.unlock();
            for (natsSubscription* reader : readers) forget(reader);
            lock.lock();
            continue;
        }
        // Following the feed, a lost event shows only when the next one comes; until then the
        // others' presence says they read further, and a reader catches up after a moment (the
        // feed may just be slower than their word).
        const bool behind = settings_.followFeed && !reader_ && othersRead_ > state_.lastSeq();
        if (!behind) behindSince_.reset();
        else if (!behindSince_) behindSince_ = now;
        else if (now - *behindSince_ > std::chrono::milliseconds(1500)) {
            behindSince_.reset();
            reopenReader_ = true;
        }
        if ((reopenReader_ || now >= retryReader) && !connected()) {
            // Nothing can be opened before the connection is back (which makes a new reader too), and
            // a request made meanwhile would only wait out its time.
            if (reader_) retireReader();
            reopenReader_ = false;
            retryReader = now + std::chrono::milliseconds(200);
        } else if (reopenReader_ || now >= retryReader) {
            reopenReader_ = false;
            retryReader = Clock::time_point::max();
            lock.unlock();
            std::string error;
            const bool opened = openReader(error);
            lock.lock();
            if (!opened) retryReader = Clock::now() + std::chrono::milliseconds(200);
            continue;
        }
        if (now >= nextPresence) {
            lock.unlock();
            sayPresent();
            lock.lock();
            nextPresence = Clock::now() + settings_.presenceInterval;
            continue;
        }
        auto wake = std::min(nextPresence, retryReader);
        if (behindSince_) wake = std::min(wake, *behindSince_ + std::chrono::milliseconds(1510));
        if (reader_) wake = std::min(wake, lastHeard_ + silence + std::chrono::milliseconds(10));
        changed_.wait_until(lock, wake);
    }
}
