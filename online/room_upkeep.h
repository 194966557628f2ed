// The timed upkeep of room clients (presence, a reader's silence, a reader made again): each
// client's step run when it is due, on threads that every client of a program given the same
// upkeep shares, so that a program of many rooms needs a few threads, not one per client.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

class RoomUpkeep {
public:
    using Clock = std::chrono::steady_clock;
    // Does what is due and says when it is due again (sooner if poked meanwhile; at the clock's
    // last moment, not before it is poked).
    using Step = std::function<Clock::time_point()>;

    // `threads` run the steps, at least one; a step that waits on the server holds one of them.
    explicit RoomUpkeep(int threads = 1);
    ~RoomUpkeep();
    RoomUpkeep(const RoomUpkeep&) = delete;
    RoomUpkeep& operator=(const RoomUpkeep&) = delete;

    // The step runs at once, then whenever it said. Never two runs of one step at the same time.
    std::uint64_t add(Step step);
    // The step runs again as soon as a thread is free (after its current run, if it is running).
    void poke(std::uint64_t id);
    // Once this returns the step is not running and never runs again; never called from a step.
    void remove(std::uint64_t id);

    // How late the steps ran lately (an average of the last ones): the program's threads are
    // busier than the upkeep's steps ask when it grows.
    std::chrono::milliseconds lateness() const;

private:
    struct Entry {
        Step step;
        Clock::time_point due;
        bool running = false;
        bool poked = false;
        bool removed = false;
    };
    void work();
    void schedule(std::uint64_t id, Entry& entry, Clock::time_point due);

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // the queue's first step changed
    std::condition_variable ran_;      // a step's run ended
    std::map<std::uint64_t, Entry> entries_;
    std::set<std::pair<Clock::time_point, std::uint64_t>> queue_;
    std::uint64_t nextId_ = 1;
    double lateMs_ = 0;  // an average of the last steps' lateness
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
