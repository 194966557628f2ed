// The one copy of a machine's part in a room: reading, presence, the takeover step and the submit step.
#include "online/room/room_core.h"

#include <algorithm>

#include "online/room/computer_takeover.h"
#include "online/room/presence_pace.h"

namespace {

using std::chrono::milliseconds;

// How long a machine tries to take over a computer seat left behind.
constexpr milliseconds HandoverBound{3000};
// How long a publish the server did not take waits before it goes again, unless the log moves.
constexpr milliseconds RetryFailed{250};
// Someone who says they are here says every second how far they have read.
constexpr milliseconds PresentWithin{3000};

}  // namespace

RoomCore::RoomCore(const Board& templateBoard, const RoomSecret& secret, std::optional<SeatKey> key,
                   const std::vector<LoggedEvent>& known)
    : secret_(secret), keys_(deriveRoomKeys(secret)), key_(std::move(key)), log_(templateBoard, keys_.name) {
    log_.follow(known);
}

TakenMessage RoomCore::take(std::uint64_t seq, const std::string& sealed) {
    const std::optional<std::string> text = openMessage(keys_, sealed);
    TakenMessage taken;
    taken.text = text ? *text : std::string();
    {
        std::lock_guard lock(mutex_);
        taken.reading = log_.take(seq, taken.text);
        const std::optional<Judgement> judged = log_.judgementAt(seq);
        taken.judgement = judged ? *judged : Judgement{Verdict::Refused, "no news"};
    }
    changed_.notify_all();
    return taken;
}

void RoomCore::hear(const std::string& sealed) {
    const std::optional<std::string> text = openMessage(keys_, sealed);
    if (!text) return;
    std::unique_lock lock(mutex_);
    // This machine's own last presence, come back through the server byte for byte, is what it
    // signed: its signature is not checked again (half the checks of a room of two).
    std::optional<Presence> presence =
        !ownText_.empty() && *text == ownText_ ? std::optional(ownPresence_) : std::nullopt;
    if (!presence) {
        lock.unlock();
        presence = decodePresence(*text, keys_.name);
        if (!presence) return;
        lock.lock();
    }
    // An old message repeated by someone else does not make a machine that left look present.
    const auto found = heard_.find(presence->key);
    if (found != heard_.end() && found->second.first.counter >= presence->counter) return;
    // A machine whose program says it seldom, busy with many rooms, is given as many of its periods.
    periods_[presence->key] =
        presencepace::heardPeriod(found != heard_.end() ? found->second.first.counter : 0, presence->counter);
    heard_[presence->key] = {*presence, Clock::now()};
    // A machine catching up waits for what the others say they have read.
    changed_.notify_all();
}

std::string RoomCore::presence() {
    if (!key_) return {};
    Presence presence;
    presence.key = key_->publicKey();
    {
        std::lock_guard lock(mutex_);
        presence.lastSeq = log_.state().lastSeq();
        // Milliseconds of the wall clock, so that a machine started again goes on above its old counter.
        const auto wall = std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        presenceCounter_ = std::max(presenceCounter_ + 1, static_cast<std::uint64_t>(wall.count()));
        presence.counter = presenceCounter_;
    }
    std::string text = encodePresence(presence, keys_.name, *key_);
    std::lock_guard lock(mutex_);
    ownPresence_ = presence;
    ownText_ = text;
    return text;
}

std::vector<Presence> RoomCore::present(milliseconds within) const {
    std::lock_guard lock(mutex_);
    std::vector<Presence> heard;
    const auto now = Clock::now();
    for (const auto& [key, entry] : heard_)
        if (now - entry.second <= within) heard.push_back(entry.first);
    return heard;
}

std::set<PublicKey> RoomCore::heardWithin(milliseconds beyond) const {
    std::set<PublicKey> keys;
    if (key_) keys.insert(key_->publicKey());
    const auto now = Clock::now();
    for (const auto& [key, entry] : heard_)
        if (now - entry.second <= presencepace::silenceAllowed(periods_.at(key)) + beyond) keys.insert(key);
    return keys;
}

bool RoomCore::waitUntil(RoomCarrier& carrier, const std::function<bool(const RoomLog&)>& done,
                         Clock::time_point until) {
    std::unique_lock lock(mutex_);
    while (!done(log_)) {
        if (carrier.givenUp() || Clock::now() >= until) return false;
        carrier.letIn(lock, changed_, until);
    }
    return !carrier.givenUp();
}

void RoomCore::wake() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

bool RoomCore::full() const {
    std::lock_guard lock(mutex_);
    return full_ || log_.full();
}

SubmitResult RoomCore::submit(RoomCarrier& carrier, const EventBuilder& build, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string text;
    std::uint64_t base = 0;
    std::string lastError = "the server did not answer";
    const auto lastSeq = [](const RoomLog& log) { return log.state().lastSeq(); };
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Stored by an earlier try, or raced by the same event: the log says what became of it.
            if (const std::optional<Settled> settled = text.empty() ? std::nullopt : log_.settled(text)) {
                const bool applied = settled->judgement.verdict == Verdict::Accepted;
                return {applied ? SubmitOutcome::Applied : SubmitOutcome::Refused, settled->seq, settled->judgement.reason};
            }
            if (full_ || log_.full()) return {SubmitOutcome::Full, 0, "the room holds as many messages as the server keeps"};
            if (text.empty() || lastSeq(log_) != base) {
                if (!key_) return {SubmitOutcome::Refused, 0, "this client has no key"};
                std::optional<RoomEvent> event = build(log_.state());
                if (!event) return {SubmitOutcome::NothingToDo, 0, {}};
                event->base = lastSeq(log_);
                signEvent(*event, keys_.name, *key_);
                const Judgement judgement = log_.state().judge(*event);
                if (judgement.verdict != Verdict::Accepted) return {SubmitOutcome::Refused, 0, judgement.reason};
                text = encodeEvent(*event);
                base = event->base;
            }
        }
        if (Clock::now() >= deadline || carrier.givenUp()) return {SubmitOutcome::TimedOut, 0, lastError};
        // While the connection is away a publish would only wait out its time: the same text goes
        // once it is back, unless the caller gives up first.
        const PublishAnswer answer =
            carrier.connected() ? carrier.publish(text, base) : PublishAnswer{PublishStatus::Failed, 0, "no connection to the server"};
        switch (answer.status) {
            case PublishStatus::Stored:
                if (!waitUntil(carrier, [&](const RoomLog& log) { return log.settled(text).has_value(); }, deadline))
                    return {SubmitOutcome::TimedOut, answer.seq, "stored but not read back in time"};
                break;
            case PublishStatus::Raced:
                // Someone wrote first: read up to what they wrote, then build again.
                waitUntil(carrier, [&](const RoomLog& log) { return lastSeq(log) >= answer.seq && lastSeq(log) != base; },
                          deadline);
                break;
            case PublishStatus::Full: {
                std::lock_guard lock(mutex_);
                full_ = true;
                changed_.notify_all();
                return {SubmitOutcome::Full, 0, answer.error};
            }
            case PublishStatus::Failed:
                lastError = answer.error;
                waitUntil(carrier, [&](const RoomLog& log) { return lastSeq(log) != base; },
                          std::min(deadline, Clock::now() + RetryFailed));
                break;
        }
    }
}

std::optional<int> RoomCore::seatToTakeOver(milliseconds listened, std::set<PublicKey>& heard) const {
    const PublicKey& me = key_->publicKey();
    const int rank = takeover::rankAmong(log_.state(), heardWithin(milliseconds(0)), me);
    if (!takeover::listenedLongEnough(listened, rank)) return std::nullopt;
    heard = heardWithin(takeover::silenceFor(rank) - takeover::HolderSilence);
    return takeover::seatLeftBehind(log_.state(), heard, me);
}

void RoomCore::takeOverStep(RoomCarrier& carrier) {
    if (!key_) return;
    const PublicKey me = key_->publicKey();
    const milliseconds listened = carrier.listenedWithoutBreak();
    std::set<PublicKey> heard;
    std::optional<int> seat;
    {
        std::lock_guard lock(mutex_);
        seat = seatToTakeOver(listened, heard);
    }
    if (!seat) return;
    submit(carrier, [&](const RoomState& room) { return takeover::handoverOf(room, heard, me, *seat); }, HandoverBound);
}

std::optional<RoomEvent> RoomCore::handoverDue(milliseconds listened) const {
    if (!key_) return std::nullopt;
    std::lock_guard lock(mutex_);
    std::set<PublicKey> heard;
    const std::optional<int> seat = seatToTakeOver(listened, heard);
    const RoomState& room = log_.state();
    std::optional<RoomEvent> event = seat ? takeover::handoverOf(room, heard, key_->publicKey(), *seat) : std::nullopt;
    if (!event) return std::nullopt;
    event->base = room.lastSeq();
    signEvent(*event, keys_.name, *key_);
    if (room.judge(*event).verdict != Verdict::Accepted) return std::nullopt;
    return event;
}

void RoomCore::catchUp(RoomCarrier& carrier, Clock::time_point until) {
    const PublicKey me = key_ ? key_->publicKey() : PublicKey{};
    const auto caughtUp = [&](const RoomLog& log) {
        if (carrier.caughtUp()) return true;
        bool heard = false;
        std::uint64_t theirs = 0;
        const auto now = Clock::now();
        for (const auto& [key, entry] : heard_) {
            if (key == me || now - entry.second > PresentWithin) continue;
            heard = true;
            theirs = std::max(theirs, entry.first.lastSeq);
        }
        return heard && log.state().lastSeq() >= theirs;
    };
    waitUntil(carrier, caughtUp, until);
}

ResumeRecord RoomCore::resumeRecord() const {
    std::lock_guard lock(mutex_);
    return {secret_, key_, log_.messages()};
}
