// The engine protocol's conversation: each line read, answered, a search on a thread of its own.
#include "ccp/session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ccp/notation.h"

namespace ccp {
namespace {

// The words of a line, split on blanks.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // The words are views into the line and last only as long as its bytes do.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Blanks at the end of the line leave `end` equal to `at`, and no empty word is added.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Accepts a word only if all of it is a number within the bounds, both included: with 0 to 1, "1"
// passes while "2", "1x" and an empty word give nothing. A number too large for the type is
// refused too, not wrapped.
template <typename Number>
std::optional<Number> numberOf(std::string_view word, Number lowest, Number highest) {
    Number value{};
    const auto [next, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || next != word.data() + word.size() || value < lowest || value > highest) return std::nullopt;
    return value;
}

// A word of the referee's, quoted in a fault without flooding the line nor breaking it.
std::string quoted(std::string_view word) {
    std::string text;
    for (const char c : word.substr(0, 40)) text += (c >= ' ' && c <= '~') ? c : '?';
    return "'" + text + (word.size() > 40 ? "...'" : "'");
}

Board geometryOrExit() {
    const std::optional<Board> board = builtInBoard();
    if (!board) {
        std::fputs("the built-in board is damaged\n", stderr);
        std::exit(3);
    }
    return *board;
}

constexpr int MaxLevel = 3;
// The largest 31-bit value, so a seed that passes the check fits the 32-bit field it is cast to.
constexpr std::int64_t MaxSeed = 2147483647;

}  // namespace

// What is left of an unfinished line stays in pending_ until a later call brings its newline, so a
// line may arrive in any number of pieces.
void LineReader::feed(std::string_view bytes, const std::function<void(std::string_view, bool)>& line) {
    for (const char c : bytes) {
        if (c == '\n') {
            if (!skipping_) {
                if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
                line(pending_, false);
            }
            pending_.clear();
            skipping_ = false;
        } else if (!skipping_) {
            pending_ += c;
            // Checked as each byte arrives, so memory stays bounded even if no newline comes:
            // 65536 bytes are still kept, the next one drops the line and reports it.
            if (pending_.size() > LongestLine) {
                pending_.clear();
                skipping_ = true;
                line({}, true);
            }
        }
    }
}

// ids_ is built from geometry_, so geometry_ must stay declared before it in the class. The work
// bound applies in go().
Session::Session(Writer write, std::uint64_t mostWork)
    : write_(std::move(write)), geometry_(geometryOrExit()), ids_(geometry_), mostWork_(mostWork) {
    // Before any position, the start's, as the list's referees expect.
    adopt(matchGame(matchStartBoard(geometry_), 1), 0, std::nullopt);
}

// A thread still joinable when destroyed would end the program, and the search uses this object's
// members until it returns.
Session::~Session() { stopSearch(); }

void Session::say(const std::string& line) {
    // The search thread and the thread that hears lines both write; the lock keeps their lines
    // whole and the writer from being entered twice at once.
    const std::lock_guard lock(writing_);
    write_(line);
}

void Session::tooLong() { say("info string a line of more than " + std::to_string(LongestLine) + " bytes was ignored"); }

// Commands that read or change the record, the options or the search wait for the running search
// first, so its bestmove comes out before their answer. That join is also what lets record_ and
// expected_ go without a lock. `ccp` and `isready` are answered at once, while `stop` and `quit`
// cut the search short.
bool Session::hear(std::string_view line) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty()) return true;
    const std::string_view command = words.front();
    const std::string_view rest = line.substr(static_cast<std::size_t>(command.data() + command.size() - line.data()));
    if (command == "ccp") {
        introduce();
    } else if (command == "isready") {
        say("readyok");
    } else if (command == "position") {
        finishSearch();
        position(rest);
    } else if (command == "go") {
        finishSearch();
        go(rest);
    } else if (command == "stop") {
        stopSearch();
    } else if (command == "setoption") {
        finishSearch();
        setOption(rest);
    } else if (command == "analyze") {
        finishSearch();
        analyze(rest);
    } else if (command == "quit") {
        stopSearch();
        return false;
    } else {
        say("info string unknown command " + quoted(command));
    }
    return true;
}

void Session::introduce() {
    say("id name Trizelle");
    say("id author the Trizelle developers");
    say("option name Level type spin default 3 min 1 max " + std::to_string(MaxLevel));
    say("option name Seed type spin default 1 min 0 max " + std::to_string(MaxSeed));
    say("ccpok");
}

void Session::position(std::string_view args) {
    const std::vector<std::string_view> words = wordsOf(args);
    // Moving from an optional leaves it holding a moved-from value, so the reset is needed to make
    // record_ empty. It stays empty if the position is refused below, and go() and analyze() test
    // for that.
    const std::optional<MatchRecord> previous = std::move(record_);
    record_.reset();
    if (words.size() == 1 && words[0] == "startpos") {
        adopt(matchGame(matchStartBoard(geometry_), 1), 0, previous);
        return;
    }
    if (words.size() != 6 || words[0] != "cells" || words[2] != "player" || words[4] != "ply") {
        say("info string a position is 'startpos' or 'cells <121 cells> player <0|1> ply <N>'");
        return;
    }
    const std::optional<int> player = numberOf(words[3], 0, 1);
    const std::optional<int> ply = numberOf(words[5], 0, 1'000'000);
    if (!player || !ply) {
        say("info string the player is 0 or 1 and the ply a count from 0: " + quoted(words[3]) + " " + quoted(words[5]));
        return;
    }
    std::string fault;
    const std::optional<GameState> game = readCells(words[1], *player, geometry_, ids_, fault);
    if (!game) {
        say("info string " + fault);
        return;
    }
    // A finished game is adopted all the same, and only a note is sent.
    adopt(*game, *ply, previous);
    if (record_->judge().result != MatchResult::Playing) say(std::string("info string the game is over: ") + record_->judge().reason);
}

// Looks for a short run of legal turns from a known record to the given position, and plays them
// on a copy of that record so its history carries over. If none is found, the history starts anew
// at `ply`.
void Session::adopt(const GameState& game, int ply, const std::optional<MatchRecord>& previous) {
    TurnGenerator generator(geometry_, RatingListRules);
    // The turns, `plies` of them from `board` with `mover` to move, that reach the game given.
    std::vector<TurnMove> way;
    // Depth-first search that takes itself as an argument, since a lambda cannot name itself. On
    // success `way` holds the turns in order; on failure each one pushed has been popped again.
    const auto reach = [&](const auto& self, const Board& board, std::int16_t mover, int plies) -> bool {
        if (plies == 0) return board == game.board && mover == game.currentPlayer;
        // Each depth needs a list of its own, as the caller is still walking through its list. It
        // is made at full size for the generator to fill, then cut to the count returned.
        std::vector<TurnMove> moves(MaxPlayerTurns);
        moves.resize(static_cast<std::size_t>(generator.playerTurns(board, game.branchOwners, mover, moves.data())));
        for (const TurnMove move : moves) {
            Board next = board;
            movePiece(next, move.from, move.to);
            way.push_back(move);
            // The players are 1 and 2, so 3 - mover is the other one.
            if (self(self, next, static_cast<std::int16_t>(3 - mover), plies - 1)) return true;
            way.pop_back();
        }
        return false;
    };
    const auto follows = [&](const std::optional<MatchRecord>& from) -> std::optional<MatchRecord> {
        // With the expected record at ply 5 and a position at ply 6, one reply is sought. From the
        // previous record at ply 4 it would be two turns. No record gives -1, which is refused.
        const int plies = from ? ply - from->ply() : -1;
        way.clear();
        // The limit of two keeps the search small, as each further ply multiplies the boards
        // tried. A ply lower than the record's is refused, so going back starts a new record.
        if (plies < 0 || plies > 2 || !reach(reach, from->game().board, from->game().currentPlayer, plies)) return std::nullopt;
        MatchRecord next = *from;
        for (const TurnMove move : way) next.play(move);
        return next;
    };
    // Most often the position follows on from the move given last by the opponent's reply; or
    // the referee gave back the position itself, or our move and the reply together.
    std::optional<MatchRecord> linked = follows(expected_);
    // The expected record goes first because it already includes the engine's own move, which
    // leaves less to search.
    if (!linked) linked = follows(previous);
    record_ = linked ? *linked : MatchRecord(game, ply);
}

void Session::go(std::string_view args) {
    const std::vector<std::string_view> words = wordsOf(args);
    SearchLimits limits;
    // Decides which clock is the engine's own; without a record the value does not matter, as no
    // search starts.
    const std::int16_t mover = record_ ? record_->game().currentPlayer : 1;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view key = words[i];
        const bool known = key == "movetime" || key == "nodes" || key == "depth" || key == "wtime" || key == "btime" ||
                           key == "winc" || key == "binc";
        if (!known) {
            say("info string go: unknown word " + quoted(key) + " skipped");
            continue;
        }
        const std::optional<std::int64_t> value =
            i + 1 < words.size() ? numberOf<std::int64_t>(words[i + 1], 0, 1'000'000'000'000) : std::nullopt;
        if (!value) {
            // Only the key is skipped, so "movetime depth 3" reports movetime and still reads the
            // depth.
            say("info string go: " + quoted(key) + " needs a count from 0");
            continue;
        }
        ++i;
        // Keeps the value within an int; the node count is taken in full from the 64-bit value
        // instead.
        const int capped = static_cast<int>(std::min<std::int64_t>(*value, 1'000'000'000));
        if (key == "movetime") limits.moveTime = capped;
        if (key == "nodes") limits.nodes = static_cast<std::uint64_t>(*value);
        if (key == "depth") limits.depth = capped;
        // The list's first player is player 1 here, and its clock is wtime.
        if ((key == "wtime" && mover == 1) || (key == "btime" && mover == 2)) limits.ownTime = capped;
    }
    // A count of 0 means none was asked for. With a bound of 5000, nodes 20000 and nodes 0 both
    // become 5000, while nodes 300 stays.
    if (mostWork_ > 0) limits.nodes = limits.nodes == 0 ? mostWork_ : std::min(limits.nodes, mostWork_);
    if (!record_) {
        say("info string no position to search: the last one was refused");
        // Sent even without a position, so that the referee is not left waiting for a move.
        say("bestmove none");
        return;
    }
    if (record_->judge().result != MatchResult::Playing) say(std::string("info string the game is over: ") + record_->judge().reason);
    // An earlier `stop` leaves the flag set, and the new search would see it from the start. It
    // can be cleared here because hear() has already joined the former thread.
    stop_ = false;
    const MatchRecord record = *record_;
    // The record, limits, level and seed are copied into the thread, which leaves only members
    // reached through `this` shared. Assigning over a thread that is still joinable would end the
    // program, hence the join before go().
    search_ = std::thread([this, record, limits, level = level_, seed = seed_] {
        const auto info = [&](const SearchReport& r) {
            say("info depth " + std::to_string(r.depth) + " nodes " + std::to_string(r.nodes) + " score cp " +
                std::to_string(r.score) + " pv " + moveText(r.path, ids_));
        };
        const SearchReport report = searchTurn(record, level, seed, limits, stop_, info);
        if (report.path.empty()) {
            say("info string the side to move has no legal move");
            say("bestmove none");
            return;
        }
        info(report);
        // The next position will most likely follow on from this move.
        MatchRecord after = record;
        // Played on a copy: record_ stays at the position the referee gave, so adopt() can still
        // link from either one.
        after.play(TurnMove{report.path.start(), report.path.end()});
        expected_ = after;
        say("bestmove " + moveText(report.path, ids_));
    });
}

void Session::stopSearch() {
    // The flag must be set before the join, or this would wait for the search to run its full
    // course.
    stop_ = true;
    finishSearch();
}

void Session::finishSearch() {
    // False before the first search and after a join, so a repeated call does nothing.
    if (search_.joinable()) search_.join();
}

void Session::setOption(std::string_view args) {
    const std::vector<std::string_view> words = wordsOf(args);
    if (words.size() != 4 || words[0] != "name" || words[2] != "value") {
        say("info string setoption is 'setoption name <N> value <V>'");
        return;
    }
    if (words[1] == "Level") {
        if (const std::optional<int> level = numberOf(words[3], 1, MaxLevel)) {
            level_ = static_cast<engine::Level>(*level);
            return;
        }
    } else if (words[1] == "Seed") {
        if (const std::optional<std::int64_t> seed = numberOf<std::int64_t>(words[3], 0, MaxSeed)) {
            seed_ = static_cast<std::uint32_t>(*seed);
            return;
        }
    } else {
        say("info string no option named " + quoted(words[1]));
        return;
    }
    // Reached only when a known option was given a value that is no number or out of range; the
    // setting then keeps its old value.
    say("info string option " + quoted(words[1]) + " takes no value " + quoted(words[3]));
}

void Session::analyze(std::string_view args) {
    const std::vector<std::string_view> words = wordsOf(args);
    const std::optional<int> k = words.size() == 2 && words[0] == "topk" ? numberOf(words[1], 1, MaxPlayerTurns) : std::nullopt;
    if (!k) {
        say("info string analyze is 'analyze topk <K>', K from 1");
        return;
    }
    if (!record_) {
        say("info string no position to analyse: the last one was refused");
        return;
    }
    const std::vector<JudgedTurn> judged = judgedTurns(record_->game());
    // The values as odds: a step better is about e times likelier, the best position's as the value.
    double total = 0;
    // Scores are taken relative to the first turn's, which itself counts as 1; one that is 100
    // lower adds about 0.37. With no turns the total stays 0, but then nothing is divided by it
    // either.
    for (const JudgedTurn& j : judged) total += std::exp((j.score - judged.front().score) / 100.0);
    std::string text = "analysis {\"value\":";
    char value[32];
    // tanh squeezes any score into -1 to 1: 0 gives 0.0000, 500 gives 0.2449 and 2000 gives
    // 0.7616.
    std::snprintf(value, sizeof value, "%.4f", judged.empty() ? 0.0 : std::tanh(judged.front().score / 2000.0));
    text += value;
    text += ",\"moves\":[";
    // The total covers all the turns, so the policies listed add up to less than 1 when K cuts the
    // list. Two turns at 500 and 400 give 0.7311 and 0.2689, and with K at 1 only the first is
    // shown, unchanged.
    for (std::size_t i = 0; i < judged.size() && i < static_cast<std::size_t>(*k); ++i) {
        char policy[32];
        std::snprintf(policy, sizeof policy, "%.4f", std::exp((judged[i].score - judged.front().score) / 100.0) / total);
        text += (i ? ",{\"move\":\"" : "{\"move\":\"") + moveText(judged[i].path, ids_) + "\",\"policy\":" + policy + "}";
    }
    say(text + "]}");
}

}  // namespace ccp
