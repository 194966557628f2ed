// The engine protocol's conversation: each line the referee writes, answered on the writer given;
// a search runs on a thread of its own so that `stop`, `isready` and `quit` are heard meanwhile.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "ccp/star_ids.h"
#include "ccp/turn_search.h"
#include "engine/engine.h"
#include "rules/match_game.h"

namespace ccp {

// Lines longer than this are refused whole rather than read.
constexpr std::size_t LongestLine = 1 << 16;

// Splits bytes as they come into lines (without CR LF); a line past LongestLine is handed on as
// one fault, once, and its rest skipped up to the next line.
class LineReader {
public:
    void feed(std::string_view bytes, const std::function<void(std::string_view line, bool tooLong)>& line);

private:
    std::string pending_;
    bool skipping_ = false;
};

class Session {
public:
    using Writer = std::function<void(const std::string&)>;
    // `mostWork`, when not 0, bounds every search's work whatever `go` asks (for the fuzzer).
    explicit Session(Writer write, std::uint64_t mostWork = 0);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads one line; false once the referee has said `quit`.
    bool hear(std::string_view line);
    // Says that a line was too long to read.
    void tooLong();
    // Waits for the search under way, if any, to give its move.
    void finishSearch();

private:
    void say(const std::string& line);
    void introduce();
    void position(std::string_view args);
    void go(std::string_view args);
    void setOption(std::string_view args);
    void analyze(std::string_view args);
    void stopSearch();
    // The game of the position given last: linked to the record kept so far when it follows from
    // it (or from the move given last) by a turn or two, so that repetitions are seen across
    // positions; a new record otherwise.
    void adopt(const GameState& game, int ply, const std::optional<MatchRecord>& previous);

    Writer write_;
    std::mutex writing_;
    Board geometry_{};
    StarIds ids_;
    engine::Level level_ = engine::Level::Strong;
    std::uint32_t seed_ = 1;
    std::uint64_t mostWork_;
    std::optional<MatchRecord> record_;    // nothing after a position that was refused
    std::optional<MatchRecord> expected_;  // the record after the last move given, to follow on from
    std::thread search_;
    std::atomic<bool> stop_{false};
};

}  // namespace ccp
