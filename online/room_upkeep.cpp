// The timed upkeep that room clients share: a queue of steps by the time each is due, a few threads.
#include "online/room_upkeep.h"

#include <algorithm>

RoomUpkeep::RoomUpkeep(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

RoomUpkeep::~RoomUpkeep() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void RoomUpkeep::schedule(std::uint64_t id, Entry& entry, Clock::time_point due) {
    queue_.erase({entry.due, id});
    entry.due = due;
    queue_.insert({due, id});
}

std::uint64_t RoomUpkeep::add(Step step) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        Entry& entry = entries_[id];
        entry.step = std::move(step);
        entry.due = Clock::now();
        queue_.insert({entry.due, id});
    }
    changed_.notify_one();
    return id;
}

void RoomUpkeep::poke(std::uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(id);
        if (found == entries_.end()) return;
        Entry& entry = found->second;
        // A running step is queued again once it returns.
        if (entry.removed) return;
        if (entry.running) entry.poked = true;
        else if (entry.due > Clock::now()) schedule(id, entry, Clock::now());
        else return;
    }
    changed_.notify_one();
}

void RoomUpkeep::remove(std::uint64_t id) {
    std::unique_lock lock(mutex_);
    const auto found = entries_.find(id);
    if (found == entries_.end()) return;
    found->second.removed = true;
    queue_.erase({found->second.due, id});
    ran_.wait(lock, [&] { return !found->second.running; });
    entries_.erase(found);
}

std::chrono::milliseconds RoomUpkeep::lateness() const {
    std::lock_guard lock(mutex_);
    return std::chrono::milliseconds(static_cast<long long>(lateMs_));
}

void RoomUpkeep::work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const auto [due, id] = *queue_.begin();
        const auto now = Clock::now();
        if (due > now) {
            changed_.wait_until(lock, due);
            continue;
        }
        queue_.erase(queue_.begin());
        Entry& entry = entries_.at(id);
        entry.running = true;
        entry.poked = false;
        // Each step's lateness weighs a little: one slow moment does not make the program look busy.
        const double late = std::chrono::duration<double, std::milli>(now - due).count();
        lateMs_ += (late - lateMs_) / 64;
        Step& step = entry.step;
        lock.unlock();
        const Clock::time_point next = step();
        lock.lock();
        // The entry stays while it runs: remove() waits for the run to end before it goes.
        entry.running = false;
        if (entry.removed) {
            ran_.notify_all();
            continue;
        }
        entry.due = entry.poked ? Clock::now() : next;
        entry.poked = false;
        // A step due at no time waits to be poked, out of the queue.
        if (entry.due == Clock::time_point::max()) continue;
        queue_.insert({entry.due, id});
        // Another thread may be asleep until a later step.
        if (queue_.begin()->second == id) changed_.notify_one();
    }
}
