// What a client keeps to come back to its room after it stopped: room, seat key and the log it read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/room/room_link.h"
#include "online/room/seat_key.h"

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
// ("-" for no text), each ended by a line feed (a carriage return before it is allowed).
std::string formatResumeRecord(const ResumeRecord& record);

// A record read part by part, so that a damaged one (cut short, altered, its line ends changed)
// still gives what is sound in it, the key above all.
struct ResumeReading {
    ResumeRecord record;    // what was read; the room stays zero when its line was not
    bool header = false;    // the first line is this version's
    bool room = false;      // the room line was read
    bool keyLine = false;   // the key line was read: a key, or "-" for none
    bool wholeLog = false;  // every line after it is an event after the one before, to the end

    bool sound() const { return header && room && keyLine && wholeLog; }
};
ResumeReading readResumeRecord(std::string_view text);
// The record when it is sound in every part.
std::optional<ResumeRecord> parseResumeRecord(std::string_view text);
