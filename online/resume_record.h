// What a client keeps to come back to its room after it stopped: room, seat key and the log it read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/room_link.h"
#include "online/seat_key.h"

struct LoggedEvent {
    std::uint64_t seq = 0;
    std::string text;  // empty for a message of the room that held no readable event

    friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

struct ResumeRecord {
    RoomSecret room{};
    std::optional<SeatKey> key;
    std::vector<LoggedEvent> log;  // in log order; the last one's sequence is where reading goes on
};

// Lines: "trizelle-resume 1", "room <hex>", "key <secret hex>" or "key -", then "event <seq> <text>"
// ("-" for no text), each ended by a line feed.
std::string formatResumeRecord(const ResumeRecord& record);
std::optional<ResumeRecord> parseResumeRecord(std::string_view text);
