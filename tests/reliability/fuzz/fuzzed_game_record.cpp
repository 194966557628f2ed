// Arbitrary bytes as a game record file: read strictly, accepted as the same text or refused soundly.
#include "fuzzed_game_record.h"

#include <string_view>

#include "files/game_record_file.h"

namespace reliability {

std::string readFuzzedGameRecord(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GameRecordReading reading = readGameRecord(text);
    if (reading.record) {
        if (gameRecordText(*reading.record) != text) return "an accepted record writes back otherwise";
        const std::vector<GamePosition> line = recordedLine(*reading.record);
        if (line.empty()) return "an accepted record with no start";
        return {};
    }
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    if (!reading.why) return "a refusal that says nothing";
    if (reading.line < 1 || reading.line > lines) return "a refusal naming no line of the text";
    // The lines before the one refused, alone: accepted, or refused no earlier.
    std::size_t start = 0;
    for (std::size_t n = 1; n < reading.line; ++n) start = text.find('\n', start) + 1;
    const GameRecordReading before = readGameRecord(text.substr(0, start));
    if (!before.record && before.line < reading.line) return "a refusal after a line that is refused";
    return {};
}

}  // namespace reliability
