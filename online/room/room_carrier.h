// What carries a room's messages between this machine and the others: all the room's core asks of
// a transport (the NATS client, the page's script, the tests' loopback).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

enum class PublishStatus {
    Stored,  // in the log, at `seq`
    Raced,   // another event came first: the log's last sequence is `seq`
    Failed,  // the server did not take it (no answer, no connection)
    Full,    // the room holds as many messages as the server keeps of one
};

struct PublishAnswer {
    PublishStatus status = PublishStatus::Failed;
    std::uint64_t seq = 0;
    std::string error;
};

class RoomCarrier {
public:
    virtual ~RoomCarrier() = default;

    // Publishes the event `text` (the carrier seals it with the room's key) only if the log's last
    // message is still `expectedLast` (0: the log is empty). The same text twice is stored once.
    virtual PublishAnswer publish(const std::string& text, std::uint64_t expectedLast) = 0;
    // Says to the room, unstored, the signed presence `text`.
    virtual void sayPresent(const std::string& text) = 0;
    // The server answers now.
    virtual bool connected() const = 0;
    // This machine has read every message the log held when the server last said; false when the
    // carrier cannot tell, and the others' presence decides.
    virtual bool caughtUp() const = 0;
    // Lets messages come in for a while, at most until `until`: `lock` holds the room's core, and
    // `changed` is told whenever the core reads something.
    virtual void letIn(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                       std::chrono::steady_clock::time_point until) = 0;
    // Every wait gives up at once (the program is ending).
    virtual bool givenUp() const { return false; }
    // The time since which the room's presence has been heard without a break: a machine that has
    // just come cannot yet tell who is silent from who is not heard yet.
    virtual std::chrono::milliseconds listenedWithoutBreak() const = 0;
};
