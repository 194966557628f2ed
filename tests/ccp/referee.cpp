// Our referee for the engine protocol: engines as programs or in-process players, whole games checked and timed.
#include "referee.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "ccp/notation.h"

namespace referee {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Beyond the move time, what an answer may take to come through the pipes.
constexpr milliseconds Grace{1500};

}  // namespace

EngineProcess::EngineProcess(const std::string& program) {
    int toChild[2], fromChild[2];
    // Close-on-exec drops the original pipe ends in the started program, while the copies dup2
    // makes stay open. It also keeps engines started later from inheriting this one's input, which
    // would hold it open after the referee closes it.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit leaves without flushing output buffers copied from
        // the referee, and 127 is then what exited() reports.
        _exit(127);
    }
    // The referee must let go of the child's ends: while it held the writing end itself, reading
    // would never come to an end after the program had gone.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // A program that has gone must not end the referee by the signal of a write to its pipe.
    signal(SIGPIPE, SIG_IGN);
}

EngineProcess::~EngineProcess() {
    // Closing its input tells the engine that no more commands come. It gets two seconds to leave
    // by itself, then is killed and waited for, so that no zombie remains.
    if (in_ >= 0) close(in_);
    if (!exited(milliseconds(2000))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

void EngineProcess::send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of a long line, hence the loop. On a failed write the rest is
        // dropped, and the caller notices by the answer that does not come.
        const ssize_t wrote = write(in_, text.data() + done, text.size() - done);
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

std::optional<std::string> EngineProcess::readLine(milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    while (true) {
        // The buffer is searched before the clock is read, so a line already received is handed
        // out even with a wait of zero.
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        // A timeout and an interrupted poll both go round again, and the check of the time left
        // decides whether to give up.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[4096];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        // Zero means the program closed its output; an unfinished last line stays in the buffer
        // and is not returned.
        if (got <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

// One deadline covers all the lines together, so steady chatter cannot prolong the wait. On
// success the matching line is the last; on failure the lines gathered are lost.
std::optional<std::vector<std::string>> EngineProcess::readUntil(const std::string& prefix, milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    std::vector<std::string> lines;
    while (true) {
        const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        const std::optional<std::string> line = readLine(std::max(left, milliseconds(0)));
        if (!line) return std::nullopt;
        lines.push_back(*line);
        if (line->rfind(prefix, 0) == 0) return lines;
    }
}

// Looks every 5 ms without blocking, and at least once even with no wait. The status is kept
// because a process can be reaped only once, and the destructor asks again.
std::optional<int> EngineProcess::exited(milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // An end by signal is told apart as 128 plus its number, so SIGKILL, 9, gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (Clock::now() >= until) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return status_;
}

ProcessSeat::ProcessSeat(const std::string& program, int moveTimeMs, const std::vector<std::string>& options)
    : process_(program), moveTime_(moveTimeMs) {
    process_.send("ccp");
    process_.readUntil("ccpok", milliseconds(5000));
    for (const std::string& option : options) process_.send(option);
}

void ProcessSeat::newGame() {
    // Options get no reply of their own; reading up to readyok also clears whatever lines the
    // engine wrote before it.
    process_.send("isready");
    process_.readUntil("readyok", milliseconds(5000));
}

std::optional<std::string> ProcessSeat::move(const MatchRecord& record, const ccp::StarIds& ids) {
    const GameState& game = record.game();
    // The whole position is sent every time, so the engine need not follow the moves; the player
    // is counted from 0 there.
    process_.send("position cells " + ccp::cellsOf(game.board, ids) + " player " + std::to_string(game.currentPlayer - 1) +
                  " ply " + std::to_string(record.ply()));
    process_.send("go movetime " + std::to_string(moveTime_));
    // A move time of 150 ms allows 1650 ms in all for the answer to arrive.
    const auto lines = process_.readUntil("bestmove ", milliseconds(moveTime_) + Grace);
    if (!lines) return std::nullopt;
    // The prefix has nine characters: "bestmove 3-16" leaves "3-16".
    return lines->back().substr(9);
}

std::optional<std::string> FunctionSeat::move(const MatchRecord& record, const ccp::StarIds& ids) {
    const TurnPath path = choose_(record);
    // No path means no answer, which playGame counts as a fault of this seat.
    if (path.empty()) return std::nullopt;
    if (endPointsOnly_) return std::to_string(ids.id(path.start())) + "-" + std::to_string(ids.id(path.end()));
    return ccp::moveText(path, ids);
}

const Board& board() {
    // Built on first use and kept to the end, so the reference stays valid; ids() calls this
    // function and so finds the board ready.
    static const Board geometry = *ccp::builtInBoard();
    return geometry;
}

const ccp::StarIds& ids() {
    static const ccp::StarIds table(board());
    return table;
}

GameResult playGame(Seat& first, Seat& second, const GameState& start, int ply, int plyLimit) {
    MatchRecord record(start, ply, plyLimit);
    TurnGenerator generator(board(), RatingListRules);
    GameResult result;
    first.newGame();
    second.newGame();
    // Judged before anyone is asked, so a start that is already decided ends with no move
    // requested.
    MatchEnd end = record.judge();
    while (end.result == MatchResult::Playing) {
        const int mover = record.game().currentPlayer;
        Seat& seat = mover == 1 ? first : second;
        const Clock::time_point asked = Clock::now();
        const std::optional<std::string> answer = seat.move(record, ids());
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - asked);
        milliseconds& slowest = mover == 1 ? result.slowest : result.slowestSecond;
        // The time is recorded for each seat, even for an answer that fails, but not judged here:
        // a seat that is too late returns nothing by itself.
        slowest = std::max(slowest, took);
        // Stands when the seat gave nothing; otherwise readMove puts its own fault here if it
        // refuses the text.
        std::string fault = "no answer in time";
        const std::optional<TurnPath> path = answer ? ccp::readMove(*answer, record.game(), ids(), generator, fault) : std::nullopt;
        if (!path) {
            // A missing or illegal answer ends the game at once as a loss for the mover, and the
            // ply count stays as it was before that answer.
            result.faulty = mover;
            result.result = mover == 1 ? MatchResult::SecondWins : MatchResult::FirstWins;
            result.reason = "'" + answer.value_or("") + "': " + fault;
            result.plies = record.ply();
            return result;
        }
        // The route has been checked by readMove; the record is given only its two ends.
        end = record.play(TurnMove{path->start(), path->end()});
    }
    result.result = end.result;
    result.reason = end.reason;
    result.plies = record.ply();
    return result;
}

}  // namespace referee
