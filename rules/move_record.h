// The game's one move record: the position it started from, each turn as it was played, and the
// take-backs; what the take-back, the room, a replay, a game record and a hint read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "rules/game_position.h"

// One turn as it was played.
struct RecordedTurn {
    std::int16_t seat = 0;
    // The hole the piece left, then every hole it landed in, in order; empty when the seat passed.
    std::vector<std::int16_t> path;
    GamePosition before;
    // Once the turn order has passed the turn on: the next seat to move, the finish flags updated.
    GamePosition after;

    bool passed() const { return path.empty(); }

    friend bool operator==(const RecordedTurn&, const RecordedTurn&) = default;
};

// A take-back: the turns that stood went back to their first `kept`; `undone` are the turns taken
// back, in the order they were played; `turnsPlayedBefore` counts every turn recorded before it,
// taken back or not, so that a reader can put it among the turns in the order things happened.
struct TakeBack {
    std::size_t kept = 0;
    std::vector<RecordedTurn> undone;
    std::size_t turnsPlayedBefore = 0;

    friend bool operator==(const TakeBack&, const TakeBack&) = default;
};

class MoveRecord {
public:
    // A record that starts at `start`: nothing played, nothing taken back.
    void begin(const GamePosition& start);
    void addTurn(RecordedTurn turn);
    // Takes back turns()[index] and every turn after it: the game stands at that turn's `before`.
    // An index past the last turn takes nothing back.
    void takeBackTo(std::size_t index);

    const GamePosition& start() const { return start_; }
    // The turns that stand, in the order they were played: the game's line from the start.
    const std::vector<RecordedTurn>& turns() const { return turns_; }
    const std::vector<TakeBack>& takeBacks() const { return takeBacks_; }
    // Where the line stands: after its last turn, or the start when none stands.
    const GamePosition& current() const { return turns_.empty() ? start_ : turns_.back().after; }

    // The last turn that stands whose seat `wanted` accepts.
    std::optional<std::size_t> lastTurnWhere(const std::function<bool(std::int16_t seat)>& wanted) const;

private:
    GamePosition start_{};
    std::vector<RecordedTurn> turns_;
    std::vector<TakeBack> takeBacks_;
    std::size_t turnsPlayed_ = 0;
};

// The position a turn was played from, told from the position it ended in (before the turn order
// passed it on) and its path: only the piece that moved stands elsewhere.
GamePosition positionBeforeTurn(const GamePosition& ended, const std::vector<std::int16_t>& path);
