// A room's game as every client rebuilds it from the log: each event judged by the same rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/room/room_event.h"
#include "rules/game_position.h"
#include "rules/game_state.h"

enum class Verdict {
    Accepted,
    Refused,
    // The move was made from a position other than this client's: this client must replay the log.
    Diverged,
};

struct Judgement {
    Verdict verdict = Verdict::Refused;
    std::string reason;  // why it was refused, for the logs and the tests
};

// An open request to take back the last move: it needs every other key of the room to agree.
struct UndoRequest {
    std::uint64_t askSeq = 0;
    std::uint64_t moveSeq = 0;
    int asker = 0;
    std::vector<PublicKey> waiting;  // the keys that have not agreed yet
};

class RoomState {
public:
    // `templateBoard` is the new-game board of this machine's template; `roomName` what events sign.
    RoomState(const Board& templateBoard, std::string roomName);

    // Judges the event found at log sequence `seq` and applies it when the rules allow. The event
    // becomes the room's last either way, except after a divergence, which changes nothing.
    Judgement apply(const RoomEvent& event, std::uint64_t seq);
    // A message of the room that holds no readable event: it takes its place in the log, no more.
    void skip(std::uint64_t seq);
    // What apply would answer now, changing nothing.
    Judgement judge(const RoomEvent& event) const;

    std::uint64_t lastSeq() const { return lastSeq_; }
    bool started() const { return started_; }
    bool closed() const { return closed_; }
    bool over() const { return started_ && game_.gameOver; }
    const GameState& game() const { return game_; }
    // The position the host's start set, before any move.
    const GamePosition& start() const { return start_; }
    // The rules the host's start named: every move of the room is judged by them.
    const RuleSet& rules() const { return rules_; }
    const PublicKey& host() const { return host_; }
    const PublicKey& seatKey(int seat) const { return seatKeys_[seat]; }
    // The seat is someone's: the host's own from the start, or claimed by a guest (then for good).
    bool claimed(int seat) const { return claimed_[seat] != 0; }
    // The host opened the seat to a guest; it waits for its player until claimed.
    bool openToGuest(int seat) const { return open_[seat] != 0; }
    // The seats this key plays: the host's own, and those it claimed or was handed.
    std::vector<int> seatsOf(const PublicKey& key) const;
    // The host, or a key that holds a seat: the machines that may take a computer seat over.
    bool member(const PublicKey& key) const;
    // A seat whose name is the computer's: any member's machine can play it on.
    bool computerSeat(int seat) const;
    // The seat was claimed with `key` and has since been handed to another: its computer was played
    // on while that machine was away.
    bool handedOverFrom(int seat, const PublicKey& key) const;
    const std::optional<UndoRequest>& undoRequest() const { return undo_; }
    // The sequence of the last move that can still be taken back.
    std::optional<std::uint64_t> lastMoveSeq() const;
    // The sequence of `seat`'s own last move that can still be taken back: with it go every move
    // played since, as a person at one machine takes back the computers' replies with their move.
    std::optional<std::uint64_t> lastMoveOf(int seat) const;
    // Some seat of the room is the computer's.
    bool hasComputerSeat() const;
    int movesPlayed() const { return movesPlayed_; }

    // The move event for `seat` playing `path` now, with both position digests, unsigned and based
    // on the last event; nothing when the rules refuse the move. An empty path is the pass of a
    // seat that has no turn at all, as a computer walled in passes at one machine.
    std::optional<RoomEvent> prepareMove(int seat, const std::vector<std::int16_t>& path) const;
    // Some piece `seat` may pick up has a turn to play in the room's position.
    bool hasTurn(int seat) const;

private:
    // What a move changes, kept to take it back: a whole GameState per move would weigh on a
    // server machine that follows many rooms.
    struct PlayedMove {
        std::uint64_t seq = 0;
        int seat = 0;
        GamePosition before;
    };

    Judgement examine(const RoomEvent& event, GameState* after) const;
    Judgement examineMove(const RoomEvent& event, GameState* after) const;
    // The game after `seat` played `path` (without any digest check), or the reason it may not.
    std::optional<GameState> playPath(int seat, const std::vector<std::int16_t>& path, std::string& reason) const;
    Judgement examinePass(const RoomEvent& event, GameState* after) const;
    // The game once `seat` has passed: the turn goes on as after a move, nothing moved.
    GameState passed() const;
    Judgement examineUndo(const RoomEvent& event) const;
    Judgement examineHandover(const RoomEvent& event) const;
    // Signed by the key that holds the event's seat; false for a seat nobody holds yet.
    bool signedBySeat(const RoomEvent& event) const;
    void commit(const RoomEvent& event, std::uint64_t seq, GameState& after);
    // Back to the position before the move at `moveSeq`, every later one undone with it.
    void takeBack(std::uint64_t moveSeq);
    bool isSeat(int seat) const { return seat >= 1 && seat <= game_.playerCount; }

    Board template_;
    PositionHash templateHash_;
    std::string roomName_;
    std::uint64_t lastSeq_ = 0;
    bool started_ = false;
    bool closed_ = false;
    GameState game_{};
    GamePosition start_{};
    RuleSet rules_{};
    PublicKey host_{};
    OneBasedArray<PublicKey, MaxPlayers> seatKeys_{};
    OneBasedArray<std::uint8_t, MaxPlayers> claimed_{};
    OneBasedArray<std::uint8_t, MaxPlayers> open_{};
    OneBasedArray<PublicKey, MaxPlayers> claimedBy_{};
    std::vector<PlayedMove> played_;
    std::optional<UndoRequest> undo_;
    int movesPlayed_ = 0;
};
