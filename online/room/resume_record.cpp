// What a client keeps to come back to its room after it stopped: room, seat key and the log it read.
#include "online/room/resume_record.h"

#include "online/room/hex_text.h"
#include "online/room/room_event.h"

namespace {

constexpr std::string_view Header = "trizelle-resume 1";

// The next line without its line feed (or carriage return and line feed); false at the end of the
// text, and `ended` false for a last line cut before its line feed.
bool takeLine(std::string_view& text, std::string_view& line, bool& ended) {
    if (text.empty()) return false;
    const std::size_t end = text.find('\n');
    ended = end != std::string_view::npos;
    line = text.substr(0, end);
    text.remove_prefix(ended ? end + 1 : text.size());
    if (ended && line.ends_with('\r')) line.remove_suffix(1);
    return true;
}

std::optional<LoggedEvent> readEvent(std::string_view line) {
    if (!line.starts_with("event ")) return std::nullopt;
    line.remove_prefix(6);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0 || blank > 19 || line.front() == '0') return std::nullopt;
    LoggedEvent event;
    for (char c : line.substr(0, blank)) {
        if (c < '0' || c > '9') return std::nullopt;
        event.seq = event.seq * 10 + static_cast<std::uint64_t>(c - '0');
    }
    const std::string_view body = line.substr(blank + 1);
    if (body != "-") {
        if (!decodeEvent(body)) return std::nullopt;
        event.text = std::string(body);
    }
    return event;
}

}  // namespace

std::string formatResumeRecord(const ResumeRecord& record) {
    std::string text = std::string(Header) + "\nroom " + toHex(record.room) + "\nkey " +
                       (record.key ? record.key->secretHex() : "-") + "\n";
    for (const LoggedEvent& event : record.log)
        text += "event " + std::to_string(event.seq) + " " + (event.text.empty() ? "-" : event.text) + "\n";
    return text;
}

ResumeReading readResumeRecord(std::string_view text) {
    ResumeReading reading;
    std::string_view line;
    bool ended = false;
    // The first three lines are read each on its own: a damaged one leaves the others readable.
    if (!takeLine(text, line, ended)) return reading;
    reading.header = line == Header;
    if (!takeLine(text, line, ended)) return reading;
    reading.room = line.starts_with("room ") && fromHex(line.substr(5), reading.record.room);
    if (!reading.room) reading.record.room = {};
    if (!takeLine(text, line, ended)) return reading;
    if (line == "key -") {
        reading.keyLine = true;
    } else if (line.starts_with("key ")) {
        reading.record.key = SeatKey::fromSecretHex(line.substr(4));
        reading.keyLine = reading.record.key.has_value();
    }
    // A key line cut just before its line feed still holds the whole key; the log stops there.
    if (!ended) return reading;
    std::uint64_t previous = 0;
    while (takeLine(text, line, ended)) {
        const std::optional<LoggedEvent> event = ended ? readEvent(line) : std::nullopt;
        // The log only grows: sequences strictly increase.
        if (!event || event->seq <= previous) return reading;
        previous = event->seq;
        reading.record.log.push_back(*event);
    }
    reading.wholeLog = true;
    return reading;
}

std::optional<ResumeRecord> parseResumeRecord(std::string_view text) {
    ResumeReading reading = readResumeRecord(text);
    if (!reading.sound()) return std::nullopt;
    return std::move(reading.record);
}
