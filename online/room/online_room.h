// An online game's room as the game sees it, whatever carries it: who plays which seat, what
// happened in the log, and what this machine sends to it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/game_position.h"
#include "rules/game_state.h"

// Something the room's log holds that changes the game on every machine.
struct RoomHappening {
    enum class Kind {
        Move,      // `seat` played `path`
        TakeBack,  // every machine agreed: the last move is undone
        Resign,    // `seat` left the race
        Closed,    // the host closed the room: nothing more will come
        Pass,      // `seat` had no turn at all: the next player is to move
    };
    Kind kind = Kind::Move;
    std::uint64_t seq = 0;           // its place in the room's log
    int seat = 0;
    std::vector<std::int16_t> path;  // a move: the piece's hole, then every hole it lands on
    std::uint64_t takenBack = 0;     // a take-back: the sequence of the move undone, every later one with it
    // The room's game once it is applied: the board's occupants, whose turn, the flags, the winner.
    GameState after{};
};

enum class PublishOutcome {
    Taken,     // in the log: every machine plays it
    Refused,   // the room refuses it (the turn is no longer this seat's, the move is illegal)
    TimedOut,  // the server did not take it in time
};

struct PublishResult {
    PublishOutcome outcome = PublishOutcome::TimedOut;
    std::uint64_t seq = 0;  // its place in the log, when taken
};

// A request of another machine to take back the last move, for this machine's people to answer.
struct TakeBackQuestion {
    std::uint64_t request = 0;  // its place in the log
    int asker = 0;              // the seat that asks
    int moveSeat = 0;           // whose move it would take back
};

enum class TakeBackState {
    Waiting,  // some machine has not answered yet
    Agreed,   // every other machine said yes: the take-back is in the log
    Refused,  // someone said no, the time ran out, or the game went on meanwhile
};

// The room's game as it stands after the log read so far (names included), and that log's last sequence.
struct RoomGame {
    GameState game{};
    std::uint64_t seq = 0;
    OneBasedArray<std::uint8_t, MaxPlayers> claimed{};  // by seat: someone claimed it
    GamePosition start{};  // the position the host's start set, before any move
};

struct RoomStatus {
    std::string link;        // what the others type after --join
    bool connected = false;  // the server answers now
    bool closed = false;     // the room takes no more events
    bool full = false;       // the room holds as many messages as the server keeps of one
    std::uint64_t lastSeq = 0;
};

class OnlineRoom {
public:
    virtual ~OnlineRoom() = default;

    // This machine plays `seat` now (people here or its computers); the others' moves come from the room.
    virtual bool plays(int seat) const = 0;
    // The room's first happening after log sequence `after`, waiting for it up to `timeout` of real
    // time (0: only what is already there).
    virtual std::optional<RoomHappening> next(std::uint64_t after, std::chrono::milliseconds timeout) = 0;
    // Publishes this machine's move for `seat`, as its path, and waits up to `timeout` to see it taken;
    // an empty path passes the turn of a seat that has none at all.
    virtual PublishResult publishMove(int seat, const std::vector<std::int16_t>& path,
                                      std::chrono::milliseconds timeout) = 0;

    // Asks the others to take back the last move, for `seat` (one of this machine's); nothing when
    // there is no move to take back or the request could not be sent.
    virtual std::optional<std::uint64_t> askTakeBack(int seat, std::chrono::milliseconds timeout) = 0;
    virtual TakeBackState takeBackState(std::uint64_t request) const = 0;
    // The asker's time is up: its own no ends the request for everyone.
    virtual void withdrawTakeBack(std::uint64_t request, std::chrono::milliseconds timeout) = 0;
    // An open request that this machine has still to answer.
    virtual std::optional<TakeBackQuestion> takeBackQuestion() const = 0;
    virtual void answerTakeBack(const TakeBackQuestion& question, bool agree, std::chrono::milliseconds timeout) = 0;

    // The seed this machine's computer thinks with for the current turn, the same on every machine
    // of the room, so that any of them can play a computer seat on; nothing to draw one as offline.
    virtual std::optional<std::uint32_t> computerSeed() const { return std::nullopt; }

    virtual RoomGame current() const = 0;
    virtual RoomStatus status() const = 0;
    // Stops taking part: the room goes on for the others.
    virtual void leave() = 0;
};
