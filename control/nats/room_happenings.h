// The room's log as the game sees it, built on the reader's thread beside the client's own room.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/remote_seats.h"
#include "online/room/room_state.h"

class RoomHappenings {
public:
    RoomHappenings(const Board& templateBoard, const std::string& roomName) : room_(templateBoard, roomName) {}

    // The message the client read at `seq` (empty when it held no readable event). The client hands
    // on a move made from another position only once it has read the log again and met it a second
    // time: the mover was out of step, and the move takes its place in the log as nothing.
    void take(std::uint64_t seq, const std::string& text);
    // The first happening after `after`, waiting up to `timeout` for one.
    std::optional<RoomHappening> next(std::uint64_t after, std::chrono::milliseconds timeout);
    // The take-back asked at `request` was agreed by every machine.
    bool agreed(std::uint64_t request) const;

private:
    std::optional<RoomHappening> judge(std::uint64_t seq, const std::string& text);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    RoomState room_;
    std::vector<RoomHappening> list_;
    std::set<std::uint64_t> agreed_;
};
