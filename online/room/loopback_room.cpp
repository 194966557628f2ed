// A room carried in this process alone: one log, many cores, no thread and no socket.
#include "online/room/loopback_room.h"

#include <thread>
#include <utility>

// Stands in for the server: carriers publish into one LoopbackLog, which stores the texts sealed
// and in order, and each carrier's readAll feeds its core whatever lies beyond `read_`. Presence
// skips the log and reaches the listeners at once, within the broadcast call.
PublishAnswer LoopbackLog::publish(const std::string& text, std::uint64_t expectedLast) {
    ++publishes;
    // The hook is emptied before it runs, so it may publish itself without being run again.
    if (beforeNext) std::exchange(beforeNext, nullptr)();
    if (failing > 0) {
        --failing;
        return {PublishStatus::Failed, 0, "no answer from the loopback"};
    }
    // Looked for before the race check: a sender repeating a text whose answer was lost gets its
    // old sequence, not Raced.
    for (std::uint64_t seq = 1; seq <= lastSeq(); ++seq)
        if (openMessage(keys_, at(seq)) == text) return {PublishStatus::Stored, seq, {}};
    if (expectedLast != lastSeq()) return {PublishStatus::Raced, lastSeq(), {}};
    if (lastSeq() >= limit) return {PublishStatus::Full, 0, "maximum messages per subject exceeded"};
    stored_.push_back(sealMessage(keys_, text));
    if (std::exchange(loseAnswer, false)) return {PublishStatus::Failed, 0, "the answer was lost"};
    return {PublishStatus::Stored, lastSeq(), {}};
}

void LoopbackLog::broadcast(const std::string& text) {
    const std::string sealed = sealMessage(keys_, text);
    for (const auto& hear : listeners_) hear(sealed);
}

LoopbackCarrier::LoopbackCarrier(LoopbackLog& log, RoomCore& core) : log_(log), core_(core) {
    // The log keeps `this` and cannot drop a listener, so the carrier must stay in place as long
    // as the log broadcasts.
    log_.listen([this](const std::string& sealed) { core_.hear(sealed); });
}

PublishAnswer LoopbackCarrier::publish(const std::string& text, std::uint64_t expectedLast) {
    return log_.publish(text, expectedLast);
}

void LoopbackCarrier::sayPresent(const std::string& text) { log_.broadcast(text); }

void LoopbackCarrier::readAll() {
    while (read_ < log_.lastSeq()) {
        ++read_;
        // With 0 here, the next turn of the loop takes message 1.
        if (core_.take(read_, log_.at(read_)).reading == Reading::ReadAgain) read_ = 0;
    }
}

void LoopbackCarrier::letIn(std::unique_lock<std::mutex>& lock, std::condition_variable&,
                            std::chrono::steady_clock::time_point until) {
    // The caller's lock is free during the reading and the sleep, and held again on return.
    lock.unlock();
    const bool news = read_ < log_.lastSeq();
    readAll();
    // Nothing came: the time passes, as it would while a server is silent.
    if (!news) std::this_thread::sleep_until(std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
    lock.lock();
}
