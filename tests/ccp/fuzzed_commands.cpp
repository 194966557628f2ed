// Arbitrary bytes as what a referee writes to trizelle-engine: the conversation must hold.
#include "fuzzed_commands.h"

#include <mutex>
#include <string_view>
#include <vector>

#include "ccp/session.h"

namespace referee {
namespace {

// Enough work for a few of the strong level's layers; a fuzzer's run must stay short.
constexpr std::uint64_t FuzzWork = 3000;
// The longest line the engine writes: an analysis of every turn of a crowded position.
constexpr std::size_t LongestAnswer = 1 << 16;

bool firstWordIs(std::string_view line, std::string_view word) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line.compare(at, word.size(), word) != 0) return false;
    const std::size_t after = at + word.size();
    return after == line.size() || line[after] == ' ' || line[after] == '\t';
}

}  // namespace

std::string checkFuzzedCommands(const std::uint8_t* data, std::size_t size) {
    std::mutex lock;
    std::vector<std::string> written;
    int goes = 0;
    {
        ccp::Session session(
            [&](const std::string& line) {
                const std::lock_guard guard(lock);
                written.push_back(line);
            },
            FuzzWork);
        ccp::LineReader reader;
        bool open = true;
        reader.feed({reinterpret_cast<const char*>(data), size}, [&](std::string_view line, bool tooLong) {
            if (!open) return;
            if (tooLong) {
                session.tooLong();
                return;
            }
            goes += firstWordIs(line, "go");
            open = session.hear(line);
        });
        session.finishSearch();
    }
    int bestmoves = 0;
    for (const std::string& line : written) {
        if (line.size() > LongestAnswer) return "a line of " + std::to_string(line.size()) + " bytes was written";
        for (const char c : line)
            if (c < ' ' || c > '~') return "a written line holds byte " + std::to_string(static_cast<unsigned char>(c)) + ": " + line.substr(0, 80);
        bestmoves += line.rfind("bestmove ", 0) == 0;
    }
    if (bestmoves != goes) return std::to_string(goes) + " go commands had " + std::to_string(bestmoves) + " bestmove answers";
    return "";
}

}  // namespace referee
