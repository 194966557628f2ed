// The upkeep that room clients share: steps run when due, sooner when poked, never twice at once,
// and never again once removed.
#include "online/room_upkeep.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Clock = RoomUpkeep::Clock;
using std::chrono::milliseconds;

// Waits, a little at a time, for `done` to hold; false after two seconds.
template <typename Done>
bool eventually(Done done) {
    // The deadline is fixed once, in the loop's first part, so time spent inside `done` counts
    // towards the two seconds as well as the sleeps.
    for (const auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until;) {
        if (done()) return true;
        std::this_thread::sleep_for(milliseconds(2));
    }
    // One last look after the deadline: a condition that came true during the final sleep still
    // counts.
    return done();
}

// With a single thread, the fast step can reach five runs only if the thread doesn't sit waiting
// for the slow one's hour to pass. Each fast run asks for the next 10 ms later, so five runs take
// some 40 ms, far inside the two seconds.
TEST(RoomUpkeepTest, EachStepRunsAtOnceThenWhenItSaidOnOneSharedThread) {
    RoomUpkeep upkeep(1);
    std::atomic<int> fast{0}, slow{0};
    upkeep.add([&] {
        ++fast;
        return Clock::now() + milliseconds(10);
    });
    upkeep.add([&] {
        ++slow;
        return Clock::now() + std::chrono::hours(1);
    });
    EXPECT_TRUE(eventually([&] { return fast >= 5; }));
    EXPECT_EQ(slow, 1) << "a step due in an hour ran once, at its start";
}

TEST(RoomUpkeepTest, APokedStepRunsAtOnceInsteadOfWhenItSaid) {
    for (const Clock::duration later : {Clock::duration(std::chrono::hours(1)), Clock::duration::max()}) {
        RoomUpkeep upkeep(1);
        std::atomic<int> runs{0};
        const std::uint64_t id = upkeep.add([&] {
            ++runs;
            // "Never due" is returned as the greatest time point itself, because adding the
            // greatest duration to the present would overflow.
            return later == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + later;
        });
        // The first run must have happened before the poke, or the second run could not be put
        // down to it.
        ASSERT_TRUE(eventually([&] { return runs == 1; }));
        upkeep.poke(id);
        EXPECT_TRUE(eventually([&] { return runs == 2; })) << (later == Clock::duration::max() ? "never due" : "in an hour");
    }
}

TEST(RoomUpkeepTest, AStepPokedWhileRunningRunsAgainAfterAndNeverTwiceAtOnce) {
    RoomUpkeep upkeep(4);
    std::atomic<int> running{0}, most{0}, runs{0};
    std::atomic<bool> holding{true};
    std::uint64_t id = 0;
    id = upkeep.add([&] {
        // `++running` gives the number of runs under way, this one included, so an overlapping run
        // would see 2 and leave it in `most`.
        most = std::max(most.load(), ++running);
        // `runs++` gives the old count, so only the first run is held; the one the pokes cause
        // passes straight through.
        if (runs++ == 0)
            while (holding) std::this_thread::sleep_for(milliseconds(1));
        --running;
        return Clock::now() + std::chrono::hours(1);
    });
    ASSERT_TRUE(eventually([&] { return running == 1; }));
    for (int i = 0; i < 10; ++i) upkeep.poke(id);
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(runs, 1) << "the other threads leave a running step alone";
    holding = false;
    EXPECT_TRUE(eventually([&] { return runs == 2; })) << "the pokes meanwhile make one more run";
    // The wait above ends as soon as the count is 2, so this pause gives a third run time to show
    // itself if the ten pokes were counted one by one.
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(most, 1);
}

TEST(RoomUpkeepTest, RemovedWaitsForTheRunningStepAndItNeverRunsAgain) {
    RoomUpkeep upkeep(2);
    std::atomic<bool> inStep{false}, finished{false};
    std::atomic<int> runs{0};
    const std::uint64_t id = upkeep.add([&] {
        ++runs;
        inStep = true;
        // The sleep keeps the step under way while the test calls remove; `finished` is set only
        // after it, so a remove that didn't wait would find it still false.
        std::this_thread::sleep_for(milliseconds(50));
        finished = true;
        return Clock::now();  // due again at once
    });
    ASSERT_TRUE(eventually([&] { return inStep.load(); }));
    upkeep.remove(id);
    EXPECT_TRUE(finished) << "remove came back while the step ran";
    // The count is noted rather than taken to be 1, as the step is due again at once and may have
    // run more than once before the removal.
    const int after = runs;
    upkeep.poke(id);
    // Longer than one 50 ms run, so a step still scheduled, or woken by the poke, would have
    // raised the count.
    std::this_thread::sleep_for(milliseconds(80));
    EXPECT_EQ(runs, after);
}

TEST(RoomUpkeepTest, AThreadHeldByASlowStepMakesTheOthersLate) {
    RoomUpkeep upkeep(1);
    std::atomic<bool> holding{true};
    upkeep.add([&] {
        while (holding) std::this_thread::sleep_for(milliseconds(1));
        return Clock::time_point::max();
    });
    std::atomic<int> runs{0};
    for (int i = 0; i < 100; ++i) upkeep.add([&] {
        ++runs;
        return Clock::time_point::max();
    });
    // The only thread is held by the first step, so the hundred others, due as soon as they are
    // added, wait about 200 ms. That leaves a wide margin over the 50 ms of lateness expected
    // below.
    std::this_thread::sleep_for(milliseconds(200));
    holding = false;
    ASSERT_TRUE(eventually([&] { return runs == 100; }));
    EXPECT_GE(upkeep.lateness(), milliseconds(50));
    EXPECT_LT(RoomUpkeep(1).lateness(), milliseconds(1)) << "an upkeep that ran nothing is not late";
}

}  // namespace
