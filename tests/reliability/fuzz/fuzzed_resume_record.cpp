// Arbitrary bytes as an online game's resume record: read part by part, and written back.
#include "fuzzed_resume_record.h"

#include <algorithm>
#include <string_view>

#include "online/room/resume_record.h"

namespace reliability {
namespace {

// One text goes through three checks, and the first to fail gives its reason as the answer: the
// strict parser against the reader that keeps what it can, the record written out and read again,
// and a shortened copy against the whole. The helpers compare two keys by both their halves, undo
// CR LF line ends, and test whether one log begins another. No state is kept between calls.
bool sameKey(const std::optional<SeatKey>& a, const std::optional<SeatKey>& b) {
    return a.has_value() == b.has_value() && (!a || (a->publicKey() == b->publicKey() && a->secretHex() == b->secretHex()));
}

// A CR is dropped only when an LF follows it directly, so "a\r\r\nb" becomes "a\r\nb" and a lone
// CR stays.
std::string withLineFeedsOnly(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    return plain;
}

bool beginsWith(const std::vector<LoggedEvent>& log, const std::vector<LoggedEvent>& first) {
    // The sizes come first: std::equal would otherwise read past the end of a shorter log.
    return first.size() <= log.size() && std::equal(first.begin(), first.end(), log.begin());
}

}  // namespace

std::string readFuzzedResumeRecord(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ResumeReading reading = readResumeRecord(text);
    if (parseResumeRecord(text).has_value() != reading.sound()) return "the strict reading disagrees with the parts read";
    if (reading.record.key && !reading.keyLine) return "a key without its line read";

    const std::string written = formatResumeRecord(reading.record);
    const ResumeReading again = readResumeRecord(written);
    if (!again.sound()) return "what was read does not write out as a sound record";
    if (again.record.room != reading.record.room) return "the room reads back as another";
    if (!sameKey(again.record.key, reading.record.key)) return "the key reads back as another";
    if (again.record.log != reading.record.log) return "the log reads back as another";
    if (reading.sound() && written != withLineFeedsOnly(text)) return "a sound record writes out as another text";

    // The bytes cut where their first byte says: what the log kept then begins the whole one.
    const std::size_t cut = size == 0 ? 0 : data[0] * size / 256;
    // With 200 bytes and a first byte of 128 the cut is at 100; a byte is at most 255, so a text
    // that is not empty always loses its end.
    const ResumeReading part = readResumeRecord(text.substr(0, cut));
    if (!beginsWith(reading.record.log, part.record.log)) return "a first part of the bytes reads another log";
    return {};
}

}  // namespace reliability
