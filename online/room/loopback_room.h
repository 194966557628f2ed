// A room carried in this process alone: one log many cores read, for the room core's own tests and
// as the smallest carrier there is (each of RoomCarrier's duties in a few lines).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/room/room_carrier.h"
#include "online/room/room_core.h"

// The server's side: the stored messages, sealed, in order, and what the next publish meets.
class LoopbackLog {
public:
    explicit LoopbackLog(const RoomKeys& keys) : keys_(keys) {}

    // Stores `text` sealed after the last message, unless the last is not `expectedLast`; the
    // same text again is the message already stored.
    PublishAnswer publish(const std::string& text, std::uint64_t expectedLast);
    // A message stored as it is, sealed or not, with no check (a forger's, a damaged one).
    void storeRaw(const std::string& payload) { stored_.push_back(payload); }
    // The presence message every listener hears, sealed.
    void broadcast(const std::string& text);
    void listen(std::function<void(const std::string& sealed)> hear) { listeners_.push_back(std::move(hear)); }

    std::uint64_t lastSeq() const { return stored_.size(); }
    const std::string& at(std::uint64_t seq) const { return stored_[seq - 1]; }
    const RoomKeys& keys() const { return keys_; }

    // The next `count` publishes are not taken (no answer from the server).
    int failing = 0;
    // The next publish is stored but its answer is lost on the way.
    bool loseAnswer = false;
    // Runs just before the next publish is looked at: another machine writes first.
    std::function<void()> beforeNext;
    // The server keeps at most this many messages of the room.
    std::uint64_t limit = 1u << 20;
    // How many publishes came, answered or not.
    int publishes = 0;

private:
    RoomKeys keys_;
    std::vector<std::string> stored_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

// One machine's carrier over the loopback log: it reads whenever the core lets messages in.
class LoopbackCarrier final : public RoomCarrier {
public:
    LoopbackCarrier(LoopbackLog& log, RoomCore& core);

    PublishAnswer publish(const std::string& text, std::uint64_t expectedLast) override;
    void sayPresent(const std::string& text) override;
    bool connected() const override { return up; }
    bool caughtUp() const override { return read_ == log_.lastSeq(); }
    void letIn(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
               std::chrono::steady_clock::time_point until) override;
    std::chrono::milliseconds listenedWithoutBreak() const override { return listened; }

    // Reads every message stored since the last read (from the first again when the core says so).
    void readAll();

    bool up = true;
    std::chrono::milliseconds listened{60'000};

private:
    LoopbackLog& log_;
    RoomCore& core_;
    std::uint64_t read_ = 0;
};
