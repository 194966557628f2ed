// Our referee for the engine protocol: engines run as programs of their own, or players in the
// referee's process, play whole games of the rating list, each answer checked and timed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ccp/star_ids.h"
#include "rules/match_game.h"

namespace referee {

// A program on the other end of two pipes, one line at a time.
class EngineProcess {
public:
    // Starts `program`; its standard error goes where the referee's goes.
    explicit EngineProcess(const std::string& program);
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    void send(const std::string& line);
    // The next line it writes, or nothing when none came within `wait` or it has ended.
    std::optional<std::string> readLine(std::chrono::milliseconds wait);
    // Lines up to and including the first that begins with `prefix` (nothing when it did not come in time).
    std::optional<std::vector<std::string>> readUntil(const std::string& prefix, std::chrono::milliseconds wait);
    // Whether it has ended, waiting up to `wait` for it; its exit status then.
    std::optional<int> exited(std::chrono::milliseconds wait);

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

// One seat of a game: gives the mover's move as the protocol writes it.
class Seat {
public:
    virtual ~Seat() = default;
    virtual void newGame() {}
    // The answer to the position (a move in ids), or nothing when none came.
    virtual std::optional<std::string> move(const MatchRecord& record, const ccp::StarIds& ids) = 0;
};

// An engine program, told each position in cells and `go movetime`.
class ProcessSeat : public Seat {
public:
    ProcessSeat(const std::string& program, int moveTimeMs, const std::vector<std::string>& options = {});
    void newGame() override;
    std::optional<std::string> move(const MatchRecord& record, const ccp::StarIds& ids) override;
    EngineProcess& process() { return process_; }

private:
    EngineProcess process_;
    int moveTime_;
};

// A player in the referee's process: the turn it chooses for the record's position, written as
// the whole path or, as the protocol allows too, only its start and end.
class FunctionSeat : public Seat {
public:
    using Choose = std::function<TurnPath(const MatchRecord&)>;
    explicit FunctionSeat(Choose choose, bool endPointsOnly = false)
        : choose_(std::move(choose)), endPointsOnly_(endPointsOnly) {}
    std::optional<std::string> move(const MatchRecord& record, const ccp::StarIds& ids) override;

private:
    Choose choose_;
    bool endPointsOnly_;
};

struct GameResult {
    MatchResult result = MatchResult::Playing;
    std::string reason;  // the end's reason, or the fault of the seat that lost by it
    int plies = 0;
    // The seat (1 or 2) that lost by a fault (an illegal or missing answer); 0 for none.
    int faulty = 0;
    std::chrono::milliseconds slowest{0};  // the longest answer of each seat, first and second
    std::chrono::milliseconds slowestSecond{0};
};

// Plays from `start` (ply `ply`) to the end: `first` moves player 1 (the list's 0), `second`
// player 2. Each answer is read as a path or as its start and end, and checked.
GameResult playGame(Seat& first, Seat& second, const GameState& start, int ply, int plyLimit = MatchPlyLimit);

// The board both engines and the referee play on, and its ids.
const Board& board();
const ccp::StarIds& ids();

}  // namespace referee
