// One client of one room over NATS: reads the log in order into the room's core, says this machine
// is here, and publishes its events after the log's last: the NATS carrier of a room.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/room/room_carrier.h"
#include "online/room/room_core.h"
#include "online/room_connection.h"
#include "online/room_upkeep.h"

struct RoomClientSettings {
    RoomSecret room{};
    Board templateBoard{};
    // The key this machine signs with; a client without one only watches.
    std::optional<SeatKey> key;
    // The log read before, from a resume record: applied again here, then reading goes on after it.
    std::vector<LoggedEvent> knownLog;
    std::chrono::milliseconds presenceInterval{1000};
    // The longest the presence period may grow to while the upkeep runs late (see
    // online/room/presence_pace.h); no longer than presenceInterval, it never grows.
    std::chrono::milliseconds presenceLongest{0};
    // The threads that say this client's presence and look after its reader, shared by the
    // program's clients given the same; none, and the client has one thread of its own for it.
    std::shared_ptr<RoomUpkeep> upkeep;
    // The server says every so often that the log is quiet; silence three times as long means the
    // server holding this client's reader is gone, and the reader is made again elsewhere.
    std::chrono::milliseconds heartbeat{1000};
    // Follow the room on its feed subject (the stream's RePublish): one plain subscription, and a
    // reader on the server only while catching up (at start, after a gap or a reconnection). Off,
    // the client keeps a reader of its own for as long as it runs.
    bool followFeed = true;
    // Called on a library thread after each event of the log is judged, outside the client's lock.
    std::function<void(std::uint64_t seq, const std::string& text, const Judgement& judgement)> onEvent;
};

class RoomClient final : public RoomCarrier {
public:
    using EventBuilder = std::function<std::optional<RoomEvent>(const RoomState&)>;
    using Condition = std::function<bool(const RoomState&)>;

    RoomClient(std::shared_ptr<RoomConnection> connection, RoomClientSettings settings);
    ~RoomClient() override;
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // Starts reading the log (after the known log, if any) and saying this client is present.
    bool start(std::string& error);

    // Runs `look` on the room under the client's lock.
    template <typename Look>
    auto inspect(Look&& look) const {
        return core_->inspect([&](const RoomLog& log) { return look(log.state()); });
    }
    // The room's core this client reads into, for the seats of the game.
    const std::shared_ptr<RoomCore>& core() const { return core_; }
    // Waits until the room satisfies `condition`; false when the time ran out first.
    bool waitUntil(const Condition& condition, std::chrono::milliseconds timeout) const;

    // Builds an event from the room as it is, signs it with this client's key and publishes it
    // after the last event this client has read. When another event came first the server refuses
    // it: the client reads on, builds the event again from the new room (or finds nothing to send)
    // and tries again, until `timeout`.
    SubmitResult submit(const EventBuilder& build, std::chrono::milliseconds timeout);

    // Every submit and wait, now or later, gives up at once (the program is ending).
    void abandonSubmits();
    bool givenUp() const override;
    // The connection to the server is up right now.
    bool connected() const override;
    // The room holds as many messages as the server keeps of one (RoomMessageLimit), as read here
    // or as the server said to a publish: no event of anyone's can come any more.
    bool full() const;
    // How long the client has heard the room's presence without a break: zero while cut off, and
    // counted again from a reconnection, since whatever was said in between went unheard.
    std::chrono::milliseconds listenedWithoutBreak() const override;

    // The carrier's side: a publish after `expectedLast`, presence, and the wait for the log.
    PublishAnswer publish(const std::string& text, std::uint64_t expectedLast) override;
    void sayPresent(const std::string& text) override;
    // The log's length is not asked of the server: the others' presence says how far it goes.
    bool caughtUp() const override { return false; }
    void letIn(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
               std::chrono::steady_clock::time_point until) override;

    // From now on the client keeps `keep` informed of the log it read, now and then and once more
    // as it stops; and, with `takeOver`, plays on the computer seats that machines gone silent left.
    void keepRecords(std::function<void(const ResumeRecord&)> keep, bool takeOver);

    // Publishes a text of the client's making as it is, without any check (for tests of forgery).
    bool publishRaw(const std::string& text, std::uint64_t expectedLast, std::string& error);

    ResumeRecord resumeRecord() const;
    const RoomKeys& keys() const { return keys_; }
    // The keys heard from within `within`, with how far each has read.
    std::vector<Presence> present(std::chrono::milliseconds within) const;
    // How often this client replayed the log after it found itself out of step.
    int replays() const;
    // How often this client says it is here now.
    std::chrono::milliseconds presencePeriod() const;

private:
    static void onLogMessage(natsConnection*, natsSubscription* subscription, natsMsg* message, void* closure);
    static void onPresenceMessage(natsConnection*, natsSubscription*, natsMsg* message, void* closure);
    static void onFeedMessage(natsConnection*, natsSubscription*, natsMsg* message, void* closure);
    void handleFeedMessage(natsMsg* message);
    // Applies the feed's events that were waiting for the one just applied (under the lock).
    void applyEarly(std::unique_lock<std::mutex>& lock);
    // The reader brought everything: the feed brings the rest, and the reader goes (under the lock).
    void readerCaughtUp();
    // The last message of the log the core has read.
    std::uint64_t lastRead() const;
    // The furthest any machine heard in the room says it has read.
    std::uint64_t othersRead() const;
    static void onSubscriptionDone(void* closure);
    void handleLogMessage(natsSubscription* subscription, natsMsg* message);
    void applyMessage(std::uint64_t seq, const std::string& payload, std::unique_lock<std::mutex>& lock);
    void keepRecordNowAndThen();
    void watchForLeavers();
    bool openReader(std::string& error);
    void closeReader();
    // Stops heeding the reader (under the lock); the upkeep makes a new one.
    void retireReader();
    // One round of the client's upkeep: what is due now; says when the next is due.
    RoomUpkeep::Clock::time_point upkeepStep();
    // The upkeep runs again at once (under the lock): a reader to make again or to drop.
    void upkeepSoon();
    void sayPresentNow();
    void forget(natsSubscription* subscription);

    std::shared_ptr<RoomConnection> connection_;
    RoomClientSettings settings_;
    RoomKeys keys_;

    std::shared_ptr<RoomCore> core_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;

    // The reader: a consumer of this room's log on the server, delivering to `inbox_`.
    natsSubscription* reader_ = nullptr;
    std::vector<natsSubscription*> retired_;  // readers no longer heeded, still to unsubscribe
    std::string consumerName_;
    std::uint64_t nextConsumerSeq_ = 1;
    std::chrono::steady_clock::time_point lastHeard_;
    std::chrono::steady_clock::time_point listeningSince_;
    bool reopenReader_ = false;

    // The feed: events that came before the one they follow, by the sequence they follow.
    natsSubscription* feed_ = nullptr;
    std::map<std::uint64_t, std::pair<std::uint64_t, std::string>> early_;
    bool dropRetired_ = false;
    // Since when this client is behind what the others say they have read.
    std::optional<std::chrono::steady_clock::time_point> behindSince_;

    natsSubscription* presenceSubscription_ = nullptr;
    int openSubscriptions_ = 0;
    std::atomic<bool> stopping_ = false;
    // Read under the core's lock too, which the client's lock must never be taken under.
    std::atomic<bool> abandoned_ = false;
    std::shared_ptr<RoomUpkeep> upkeep_;
    std::uint64_t upkeepId_ = 0;  // 0 until started
    std::chrono::steady_clock::time_point nextPresence_;
    std::chrono::milliseconds presencePeriod_{0};
    std::chrono::steady_clock::time_point retryReader_ = std::chrono::steady_clock::time_point::max();

    // The resume record kept, and the computer takeover's watch.
    std::mutex recordMutex_;
    std::function<void(const ResumeRecord&)> keep_;
    std::chrono::steady_clock::time_point lastRecord_{};
    bool watchStop_ = false;
    std::thread watcher_;
};
