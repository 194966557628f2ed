// The page's carrier: publishes through the page's online script, and waits by giving the page
// its turn, so that the script brings the log in meanwhile.
#include "online/page/page_room_carrier.h"

#include <algorithm>

#include "online/page/page_room.h"
#include "online/page/page_script.h"
#include "platform/machine.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a wait for the log looks again.
constexpr milliseconds LookAgain{10};

}  // namespace

PageRoomCarrier::~PageRoomCarrier() { pagescript::leave(); }

PublishAnswer PageRoomCarrier::publish(const std::string& text, std::uint64_t expectedLast) {
    return pagescript::publish(text, expectedLast);
}

// The script says the page's presence every second on its own (trizelle_room_presence): the core
// never asks the page for it.
void PageRoomCarrier::sayPresent(const std::string& /*text*/) {}

bool PageRoomCarrier::connected() const { return pagescript::connected(); }

bool PageRoomCarrier::caughtUp() const { return pagescript::caughtUp(); }

void PageRoomCarrier::letIn(std::unique_lock<std::mutex>& lock, std::condition_variable& /*changed*/,
                            Clock::time_point until) {
    // The script's calls into the room take the core's lock while the page has its turn.
    lock.unlock();
    const auto wait = std::clamp(std::chrono::duration_cast<milliseconds>(until - Clock::now()), milliseconds(0), LookAgain);
    platform::awaitOutside(static_cast<std::uint16_t>(wait.count()));
    lock.lock();
}

bool PageRoomCarrier::givenUp() const {
    const PageRoom* page = pageRoom();
    return !page || page->core != core_;
}

milliseconds PageRoomCarrier::listenedWithoutBreak() const {
    const PageRoom* page = pageRoom();
    if (!page || page->core != core_) return milliseconds(0);
    return std::chrono::duration_cast<milliseconds>(Clock::now() - page->listeningSince);
}
