// The one copy of a machine's part in a room, whatever carries it: the log read (and read again
// after a divergence), the happenings and agreed take-backs, the presence heard, the computer
// takeover's step, and the submit step that builds, signs, publishes and settles an event.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "online/room/presence.h"
#include "online/room/room_carrier.h"
#include "online/room/room_keys.h"
#include "online/room/room_log.h"

enum class SubmitOutcome {
    Applied,      // in the log, and applied by the rules
    Refused,      // the room as it now is refuses it (the reason says why)
    NothingToDo,  // the event builder had nothing to send
    TimedOut,     // the server did not take it in time
    Full,         // the room holds as many messages as the server keeps of one: it takes no more
};

struct SubmitResult {
    SubmitOutcome outcome = SubmitOutcome::TimedOut;
    std::uint64_t seq = 0;
    std::string reason;
};

// A message read, as the core judged it.
struct TakenMessage {
    Reading reading = Reading::Refused;
    std::string text;  // the event's text, empty when the message held none
    Judgement judgement;
};

class RoomCore {
public:
    using EventBuilder = std::function<std::optional<RoomEvent>(const RoomState&)>;
    using Clock = std::chrono::steady_clock;

    // A core without a key only watches. `known`: a resume record's log, followed again first.
    RoomCore(const Board& templateBoard, const RoomSecret& secret, std::optional<SeatKey> key,
             const std::vector<LoggedEvent>& known = {});

    const RoomKeys& keys() const { return keys_; }
    const RoomSecret& secret() const { return secret_; }
    const std::optional<SeatKey>& key() const { return key_; }

    // The sealed message stored at `seq`; on ReadAgain the carrier reads the log from its start.
    TakenMessage take(std::uint64_t seq, const std::string& sealed);
    // A sealed presence message of the room: whoever signed it is here.
    void hear(const std::string& sealed);
    // This machine's presence, signed, with a counter above every earlier one; empty without a key.
    std::string presence();
    // The keys heard from within `within`, with how far each has read.
    std::vector<Presence> present(std::chrono::milliseconds within) const;

    // Runs `look` on the log under the core's lock.
    template <typename Look>
    auto inspect(Look&& look) const {
        std::lock_guard lock(mutex_);
        return look(log_);
    }
    // Lets the carrier bring messages in until `done` holds of the log; false when `until` came first.
    bool waitUntil(RoomCarrier& carrier, const std::function<bool(const RoomLog&)>& done, Clock::time_point until);
    // Every wait looks again (the carrier gave up, or said something else changed).
    void wake();

    // Builds an event from the room as it is, signs it and publishes it after the last event read.
    // When another event came first, reads on, builds it again from the new room (or finds nothing
    // to send) and tries again, until `timeout`; an answer lost on the way is found in the log.
    SubmitResult submit(RoomCarrier& carrier, const EventBuilder& build, std::chrono::milliseconds timeout);
    // The room is full as the server said to a publish.
    bool full() const;

    // Every machine of the room keeps an eye on the others' computers: when one's machine has gone
    // silent, the one machine the rule picks plays it on, as its own.
    void takeOverStep(RoomCarrier& carrier);
    // The same step for a carrier that publishes on its own: the signed handover, after the last
    // event read, that the rule has this machine send now (`listened` as the carrier's
    // listenedWithoutBreak), or nothing.
    std::optional<RoomEvent> handoverDue(std::chrono::milliseconds listened) const;
    // Reading a late join or a return: as far as the carrier says the log goes, or as far as the
    // others say they have read, at most until `until`.
    void catchUp(RoomCarrier& carrier, Clock::time_point until);

    ResumeRecord resumeRecord() const;

private:
    // The keys heard within the silence each is allowed (four of its own presence periods) and
    // `beyond` more, this machine's included; the lock held.
    std::set<PublicKey> heardWithin(std::chrono::milliseconds beyond) const;
    // The computer seat left behind that the rule gives this machine now, with the keys heard as
    // the rule counts them; the lock held.
    std::optional<int> seatToTakeOver(std::chrono::milliseconds listened, std::set<PublicKey>& heard) const;

    RoomSecret secret_;
    RoomKeys keys_;
    std::optional<SeatKey> key_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    RoomLog log_;
    bool full_ = false;
    std::map<PublicKey, std::pair<Presence, Clock::time_point>> heard_;
    // Each machine's presence period, as the gap between its last two counters says.
    std::map<PublicKey, std::chrono::milliseconds> periods_;
    std::uint64_t presenceCounter_ = 0;
    // The last presence this machine signed, and its text.
    Presence ownPresence_;
    std::string ownText_;
};
