// The page's carrier of its room (web version only): the room's core publishes through the page's
// online script, and lets messages in by giving the page its turn.
#pragma once

#include <memory>

#include "online/room/room_carrier.h"
#include "online/room/room_core.h"

class PageRoomCarrier final : public RoomCarrier {
public:
    // `core` is the one the page's room reads into (online/page/page_room.h).
    explicit PageRoomCarrier(std::shared_ptr<RoomCore> core) : core_(std::move(core)) {}
    ~PageRoomCarrier() override;

    PublishAnswer publish(const std::string& text, std::uint64_t expectedLast) override;
    void sayPresent(const std::string& text) override;
    bool connected() const override;
    bool caughtUp() const override;
    void letIn(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
               std::chrono::steady_clock::time_point until) override;
    // The page closed this room (it left it, or opened another): nothing more comes in.
    bool givenUp() const override;
    std::chrono::milliseconds listenedWithoutBreak() const override;

private:
    std::shared_ptr<RoomCore> core_;
};
