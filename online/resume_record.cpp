// What a client keeps to come back to its room after it stopped: room, seat key and the log it read.
#include "online/resume_record.h"

#include "online/hex_text.h"
#include "online/room_event.h"

namespace {

// Turns a resume record into lines of text and back. The writer puts out header, room, key and
// events in a fixed order; the reader expects that same order and cuts each line off the front of
// one view. A single bad line refuses the whole record, so a caller gets all of it or nothing.
constexpr std::string_view Header = "trizelle-resume 1";

// Without a line feed it returns false and leaves `text` as it was, so an unended last line stays
// there for the caller to find.
bool takeLine(std::string_view& text, std::string_view& line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

std::string formatResumeRecord(const ResumeRecord& record) {
    std::string text = std::string(Header) + "\nroom " + toHex(record.room) + "\nkey " +
                       (record.key ? record.key->secretHex() : "-") + "\n";
    for (const LoggedEvent& event : record.log)
        text += "event " + std::to_string(event.seq) + " " + (event.text.empty() ? "-" : event.text) + "\n";
    return text;
}

std::optional<ResumeRecord> parseResumeRecord(std::string_view text) {
    ResumeRecord record;
    std::string_view line;
    if (!takeLine(text, line) || line != Header) return std::nullopt;
    if (!takeLine(text, line) || !line.starts_with("room ") || !fromHex(line.substr(5), record.room))
        return std::nullopt;
    if (!takeLine(text, line) || !line.starts_with("key ")) return std::nullopt;
    if (line != "key -") {
        record.key = SeatKey::fromSecretHex(line.substr(4));
        if (!record.key) return std::nullopt;
    }
    std::uint64_t previous = 0;
    while (takeLine(text, line)) {
        if (!line.starts_with("event ")) return std::nullopt;
        line.remove_prefix(6);
        const std::size_t blank = line.find(' ');
        // `blank` is also the number of digits: 19 at most keep the sum within 64 bits, and
        // refusing a leading 0 refuses sequence 0 too.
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
        // The log only grows: sequences strictly increase.
        if (event.seq <= previous) return std::nullopt;
        previous = event.seq;
        record.log.push_back(std::move(event));
    }
    // What is left here is a line without its line feed, as in a record cut short while being
    // written.
    if (!text.empty()) return std::nullopt;
    return record;
}
