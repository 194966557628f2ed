// A room's game as every client rebuilds it from the log: each event judged by the same rules.
#include "online/room/room_state.h"

#include <algorithm>
#include <utility>

#include "rules/computer_name.h"
#include "rules/move_generation.h"
#include "rules/move_rule.h"
#include "rules/turn_order.h"

namespace {

// Replays a room's events in log order into one game, so that machines fed the same log reach the
// same position. An event first goes through examine, which changes nothing and, for a move or a
// pass, works out the game that would follow. Then apply hands an accepted event and that game to
// commit, which alters the room. Judging and preparing a move share playPath, and passes share
// passed(), so both sides digest the same result. An event must name the room's last sequence as
// its base, so the log has to be fed in order, with skip for unreadable messages.
Judgement accepted() { return {Verdict::Accepted, {}}; }
Judgement refused(std::string reason) { return {Verdict::Refused, std::move(reason)}; }

bool isPlayerCount(int count) { return count == 2 || count == 3 || count == 4 || count == 6; }

int activeCount(const ActiveFlags& flags) {
    int active = 0;
    for (std::uint8_t flag : flags)
        if (flag == 1) ++active;
    return active;
}

}  // namespace

// The template's digest is taken once here; a start event must name the same one, or its game
// would begin from another board.
RoomState::RoomState(const Board& templateBoard, std::string roomName)
    : template_(templateBoard), templateHash_(boardHash(templateBoard)), roomName_(std::move(roomName)) {}

std::vector<int> RoomState::seatsOf(const PublicKey& key) const {
    std::vector<int> seats;
    if (!started_) return seats;
    // The claimed test is needed besides the key: an open seat carries the host's key until a
    // guest claims it, and would otherwise be listed as the host's.
    for (int seat = 1; seat <= game_.playerCount; ++seat)
        if (claimed(seat) && seatKeys_[seat] == key) seats.push_back(seat);
    return seats;
}

bool RoomState::member(const PublicKey& key) const {
    if (!started_) return false;
    // The host belongs to the room even when it opened every seat and holds none.
    if (key == host_) return true;
    for (int seat = 1; seat <= game_.playerCount; ++seat)
        if (claimed(seat) && seatKeys_[seat] == key) return true;
    return false;
}

bool RoomState::signedBySeat(const RoomEvent& event) const {
    // An open seat nobody has claimed yet waits for its player: no key speaks for it.
    return isSeat(event.seat) && claimed(event.seat) && signedBy(event, roomName_, seatKeys_[event.seat]);
}

bool RoomState::computerSeat(int seat) const {
    // The name alone decides: a level of 0 means that it is not a computer's.
    return started_ && isSeat(seat) && computerNameLevel(std::string_view(game_.playerNames[seat])) != 0;
}

bool RoomState::handedOverFrom(int seat, const PublicKey& key) const {
    // claimedBy_ keeps the key that claimed the seat, while seatKeys_ follows each handover. If A
    // claims seat 2 and the host takes it over, this is true for A, and false again once the
    // seat's key is A's.
    return isSeat(seat) && claimed(seat) && claimedBy_[seat] == key && seatKeys_[seat] != key;
}

std::optional<std::uint64_t> RoomState::lastMoveSeq() const {
    // Empty before the first move, after a resignation, and once every move is taken back.
    if (played_.empty()) return std::nullopt;
    return played_.back().seq;
}

std::optional<std::uint64_t> RoomState::lastMoveOf(int seat) const {
    // Searched from the newest move back, so the first match is the seat's last one.
    for (auto move = played_.rbegin(); move != played_.rend(); ++move)
        if (move->seat == seat) return move->seq;
    return std::nullopt;
}

bool RoomState::hasComputerSeat() const {
    for (int seat = 1; started_ && seat <= game_.playerCount; ++seat)
        if (computerSeat(seat)) return true;
    return false;
}

// The maximum keeps the sequence from going backwards.
void RoomState::skip(std::uint64_t seq) { lastSeq_ = std::max(lastSeq_, seq); }

Judgement RoomState::judge(const RoomEvent& event) const { return examine(event, nullptr); }

Judgement RoomState::apply(const RoomEvent& event, std::uint64_t seq) {
    // Filled only for an accepted move or pass; commit leaves it alone for the other kinds.
    GameState after;
    Judgement judgement = examine(event, &after);
    // Returning before lastSeq_ moves leaves the room exactly as it was.
    if (judgement.verdict == Verdict::Diverged) return judgement;
    if (judgement.verdict == Verdict::Accepted) commit(event, seq, after);
    // A refused event takes its place too: with the last sequence at 7 and a refusal at 8, the
    // next event must have 8 as its base.
    lastSeq_ = std::max(lastSeq_, seq);
    return judgement;
}

Judgement RoomState::examine(const RoomEvent& event, GameState* after) const {
    // The server keeps one order per room only for senders that ask it to; an event written for
    // another place in the log (late, or copied from elsewhere) means nothing here.
    if (event.base != lastSeq_) return refused("not based on the last event of the log");
    if (closed_) return refused("the room is closed");
    if (event.kind == EventKind::Start) {
        if (started_) return refused("the game has started already");
        // The names must match the count, because commit reads one for each seat.
        if (!isPlayerCount(event.playerCount) || event.names.size() != static_cast<std::size_t>(event.playerCount))
            return refused("no such player count");
        if (event.board != templateHash_) return refused("another board");
        // No key is known to the room yet, so the event is checked against the key it carries,
        // which commit then makes the host's.
        if (!signedBy(event, roomName_, event.key)) return refused("not signed by the host");
        return accepted();
    }
    if (!started_) return refused("the game has not started");
    switch (event.kind) {
        case EventKind::Claim:
            // This goes before the tests below, which index the seat arrays.
            if (!isSeat(event.seat)) return refused("no such seat");
            if (over()) return refused("the game is over");
            // The host's own seats are never free: only those it opened to a guest can be claimed.
            if (!open_[event.seat]) return refused("the seat is not open to a guest");
            if (claimed(event.seat)) return refused("the seat is taken");
            // Only the holder of the secret half can claim a key: nobody claims a seat for another.
            if (!signedBy(event, roomName_, event.key)) return refused("not signed by the claimed key");
            return accepted();
        case EventKind::Move:
            return examineMove(event, after);
        case EventKind::UndoAsk:
        case EventKind::UndoYes:
        case EventKind::UndoNo:
            return examineUndo(event);
        // No turn is asked for here: a seat may resign while another is to play.
        case EventKind::Resign:
            if (!isSeat(event.seat)) return refused("no such seat");
            if (over()) return refused("the game is over");
            if (game_.activeFlags[event.seat] != 1) return refused("the seat plays no more");
            if (!signedBySeat(event)) return refused("not signed by the seat");
            return accepted();
        // The host may close the room at any time after the start, a finished game included.
        case EventKind::End:
            if (!signedBy(event, roomName_, host_)) return refused("not signed by the host");
            return accepted();
        case EventKind::Handover:
            return examineHandover(event);
        case EventKind::Pass:
            return examinePass(event, after);
        // A start has returned above, so this case cannot be reached with one.
        case EventKind::Start:
            break;
    }
    return refused("unknown event");
}

Judgement RoomState::examineMove(const RoomEvent& event, GameState* after) const {
    if (over()) return refused("the game is over");
    if (event.seat != game_.currentPlayer) return refused("not this seat's turn");
    if (!signedBySeat(event)) return refused("not signed by the seat");
    // Tested after the turn and the signature, so that only an event signed by the seat to play
    // can make this client replay the log.
    if (event.before != positionHash(game_)) return {Verdict::Diverged, "made from another position"};

    std::string reason;
    std::optional<GameState> next = playPath(event.seat, event.path, reason);
    if (!next) return refused(reason);
    // Both sides began from the same position here, so a different result is the event's own
    // error: a refusal, not a divergence.
    if (event.after != positionHash(*next)) return refused("another position after the move");
    // judge passes null, wanting the verdict alone.
    if (after) *after = std::move(*next);
    return accepted();
}

std::optional<GameState> RoomState::playPath(int seat, const std::vector<std::int16_t>& path,
                                             std::string& reason) const {
    // The path is played on a copy, so a hop refused halfway leaves the room's game untouched.
    GameState next = game_;
    // A path lists the starting hole and then each landing, so the shortest one has two holes.
    if (path.size() < 2 || path.size() > MaxPathHoles) {
        reason = "no such move";
        return std::nullopt;
    }
    if (!mayPickUp(next.board, next.branchOwners, path[0], static_cast<std::int16_t>(seat))) {
        reason = "not the seat's piece";
        return std::nullopt;
    }
    // A step is a whole move; every hop of a longer path must be a jump.
    const TurnState phase = path.size() == 2 ? PieceSelected : InJumpChain;
    // For the path {10, 12, 14} the phase is InJumpChain: 10 to 12 is checked and played, then 12
    // to 14 is checked on the board that the first hop left.
    for (std::size_t i = 1; i < path.size(); ++i) {
        // The number is checked first, since it indexes the board.
        if (!isHoleNumber(path[i]) || next.board[path[i]].occupant != EmptyHole) {
            reason = "target not empty";
            return std::nullopt;
        }
        if (!checkMove(next.board, path[i - 1], path[i], phase, rules_)) {
            reason = "the move rule refuses the move";
            return std::nullopt;
        }
        movePiece(next.board, path[i - 1], path[i]);
    }
    // These are the ends of the whole path, not of its last hop: 10 and 14 for {10, 12, 14}.
    next.turnStartHole = path.front();
    next.pieceHole = path.back();
    advanceTurn(next);
    return next;
}

bool RoomState::hasTurn(int seat) const {
    if (!started_ || !isSeat(seat)) return false;
    TurnGenerator generator(template_, rules_);
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) {
        if (!mayPickUp(game_.board, game_.branchOwners, hole, static_cast<std::int16_t>(seat))) continue;
        // The callback accepts any hole, so one reachable hole of one piece settles the answer.
        if (generator.reaches(game_.board, hole, [](std::int16_t) { return true; })) return true;
    }
    return false;
}

GameState RoomState::passed() const {
    GameState next = game_;
    // No piece moved, so the turn has no starting hole; this must be set before the digest of the
    // result is taken.
    next.turnStartHole = NoHole;
    advanceTurn(next);
    return next;
}

Judgement RoomState::examinePass(const RoomEvent& event, GameState* after) const {
    if (over()) return refused("the game is over");
    if (event.seat != game_.currentPlayer) return refused("not this seat's turn");
    if (!signedBySeat(event)) return refused("not signed by the seat");
    if (event.before != positionHash(game_)) return {Verdict::Diverged, "made from another position"};
    // Only a seat walled in may let its turn go by: every other seat plays.
    if (hasTurn(event.seat)) return refused("the seat has a turn to play");
    GameState next = passed();
    if (event.after != positionHash(next)) return refused("another position after the pass");
    if (after) *after = std::move(next);
    return accepted();
}

std::optional<RoomEvent> RoomState::prepareMove(int seat, const std::vector<std::int16_t>& path) const {
    if (!started_ || closed_ || over() || seat != game_.currentPlayer) return std::nullopt;
    if (path.empty()) {
        // Passing is no choice: a seat with a turn left gets no event for an empty path.
        if (hasTurn(seat)) return std::nullopt;
        RoomEvent pass;
        pass.kind = EventKind::Pass;
        pass.base = lastSeq_;
        pass.seat = seat;
        pass.before = positionHash(game_);
        pass.after = positionHash(passed());
        return pass;
    }
    std::string reason;
    const std::optional<GameState> next = playPath(seat, path, reason);
    if (!next) return std::nullopt;
    RoomEvent event;
    event.kind = EventKind::Move;
    // The base ties the event to this moment. Once another event takes its place in the log, this
    // one would be refused and has to be prepared again.
    event.base = lastSeq_;
    event.seat = seat;
    event.before = positionHash(game_);
    event.after = positionHash(*next);
    event.path = path;
    return event;
}

// Nothing here asks whether the game is over, so the move that ended it can be taken back as well.
Judgement RoomState::examineUndo(const RoomEvent& event) const {
    if (!isSeat(event.seat)) return refused("no such seat");
    if (!signedBySeat(event)) return refused("not signed by the seat");
    if (event.kind == EventKind::UndoAsk) {
        if (undo_) return refused("a take-back is asked already");
        // With moves at 5 by seat 1 and at 6 by seat 2, seat 1 may name 5 or 6, seat 2 only 6. An
        // empty optional equals no number, so with no moves kept every target is refused. An
        // accepted target is thus one that takeBack can find.
        if (event.target != lastMoveSeq() && event.target != lastMoveOf(event.seat))
            return refused("not the last move, nor the seat's own last one");
        return accepted();
    }
    if (!undo_ || undo_->askSeq != event.target) return refused("no such take-back request");
    const std::vector<PublicKey>& waiting = undo_->waiting;
    // The asker may withdraw (its own time limit being over), but not agree with itself.
    const bool asker = seatKeys_[event.seat] == seatKeys_[undo_->asker];
    if (event.kind == EventKind::UndoNo && asker) return accepted();
    // A key leaves the list when it agrees, so it cannot answer twice. The asker's key is never on
    // it, which refuses its own agreement.
    if (std::find(waiting.begin(), waiting.end(), seatKeys_[event.seat]) == waiting.end())
        return refused("this key has no say or has answered");
    return accepted();
}

Judgement RoomState::examineHandover(const RoomEvent& event) const {
    if (!isSeat(event.seat)) return refused("no such seat");
    if (over()) return refused("the game is over");
    // A person's seat waits for its person; only the computer plays alike on every machine.
    if (!computerSeat(event.seat)) return refused("not a computer's seat");
    if (!claimed(event.seat)) return refused("the seat waits for its player");
    if (game_.activeFlags[event.seat] != 1) return refused("the seat plays no more");
    // The present holder is not asked; it is enough that the new key is another one and belongs to
    // the room.
    if (seatKeys_[event.seat] == event.key) return refused("the key holds the seat already");
    if (!member(event.key)) return refused("not a member of the room");
    // Only the holder of the secret half can take a seat over: nobody hands a seat to another.
    if (!signedBy(event, roomName_, event.key)) return refused("not signed by the new key");
    return accepted();
}

// Expects an event that examine has accepted against this same state, and repeats none of its
// tests: the undo cases use undo_ and the waiting list without checking them.
void RoomState::commit(const RoomEvent& event, std::uint64_t seq, GameState& after) {
    // A take-back request is about the position it was asked in: anything else that happens ends it.
    if (event.kind != EventKind::UndoYes && event.kind != EventKind::UndoNo) undo_.reset();
    switch (event.kind) {
        case EventKind::Start:
            started_ = true;
            host_ = event.key;
            rules_ = event.rules;
            game_ = GameState{};
            game_.board = template_;
            game_.playerCount = static_cast<std::int16_t>(event.playerCount);
            // Every seat the host did not open is the host's from the start, as if claimed by it.
            for (int seat = 1; seat <= event.playerCount; ++seat) {
                // Names count from 0 and seats from 1: names[0] is seat 1's.
                game_.playerNames[seat] = event.names[static_cast<std::size_t>(seat - 1)];
                // Open seats get the host's key as well until a claim replaces it, so whoever
                // reads seatKeys_ must also ask claimed().
                seatKeys_[seat] = host_;
                open_[seat] = std::find(event.openSeats.begin(), event.openSeats.end(), seat) != event.openSeats.end();
                claimed_[seat] = open_[seat] ? 0 : 1;
                if (!open_[seat]) claimedBy_[seat] = host_;
            }
            game_.rules = rules_;
            assignBranches(game_.playerCount, game_.branchOwners, game_.activeFlags, rules_);
            // Works from the branch owners assigned just above, so the two calls keep this order.
            clearUnplayedBranches(game_.board, game_.branchOwners, game_.playerCount, rules_);
            game_.currentPlayer = 1;
            game_.turnState = AwaitSelection;
            game_.turnStartHole = -1;
            // Taken once the set-up is complete, so that start() gives the position the first move
            // is played from.
            start_ = positionOf(game_);
            break;
        case EventKind::Claim:
            // Only a claim writes this; a handover enters below and leaves it, which is what
            // handedOverFrom relies on.
            claimedBy_[event.seat] = event.key;
            [[fallthrough]];
        case EventKind::Handover:
            // From here on the seat's moves are signed by this key, whoever held it before.
            seatKeys_[event.seat] = event.key;
            claimed_[event.seat] = 1;
            break;
        case EventKind::Move: {
            // The position must be saved before the next line replaces the game.
            played_.push_back({seq, event.seat, positionOf(game_)});
            game_ = std::move(after);
            ++movesPlayed_;
            break;
        }
        case EventKind::UndoAsk: {
            UndoRequest request{seq, event.target, event.seat, {}};
            const PublicKey& asker = seatKeys_[event.seat];
            // Each other key is listed once, however many seats it holds. If A holds seats 1 and 3
            // and B holds 2 and 4, a request by A waits for one answer, B's.
            for (int seat = 1; seat <= game_.playerCount; ++seat) {
                const PublicKey& key = seatKeys_[seat];
                if (claimed(seat) && key != asker && std::find(request.waiting.begin(), request.waiting.end(), key) ==
                                        request.waiting.end())
                    request.waiting.push_back(key);
            }
            undo_ = std::move(request);
            // When the asker's key holds every claimed seat nobody is left to agree, and the move
            // goes back with the request itself.
            if (undo_->waiting.empty()) takeBack(undo_->moveSeq);
            break;
        }
        case EventKind::UndoYes: {
            std::vector<PublicKey>& waiting = undo_->waiting;
            waiting.erase(std::find(waiting.begin(), waiting.end(), seatKeys_[event.seat]));
            // takeBack resets undo_, which owns `waiting`: the reference must not be used after
            // this call.
            if (waiting.empty()) takeBack(undo_->moveSeq);
            break;
        }
        case EventKind::UndoNo:
            // A single no ends the request, whether another key declines or the asker withdraws.
            undo_.reset();
            break;
        case EventKind::Resign: {
            game_.activeFlags[event.seat] = 0;
            // Moves before a resignation are not taken back: that would bring the seat back in.
            played_.clear();
            // When another seat resigns, the turn stays where it is and the game ends only if one
            // active seat or none is left: of three players, the first such resignation leaves two
            // and play goes on, the second ends it.
            if (event.seat == game_.currentPlayer) {
                advanceTurn(game_);
            } else if (activeCount(game_.activeFlags) <= 1) {
                game_.gameOver = true;
            }
            // A game left by everyone else goes to the one who stayed, if nobody had finished before.
            if (game_.gameOver && game_.winner == 0)
                for (int seat = 1; seat <= game_.playerCount; ++seat)
                    if (game_.activeFlags[seat] == 1) game_.winner = static_cast<std::int16_t>(seat);
            break;
        }
        case EventKind::End:
            // From here on examine refuses every event, though apply still moves the last sequence
            // along.
            closed_ = true;
            break;
        case EventKind::Pass:
            // Not a move: a take-back of the move before it undoes the pass as well.
            game_ = std::move(after);
            break;
    }
}

void RoomState::takeBack(std::uint64_t moveSeq) {
    // The move is still in the list: examineUndo accepted it from there, and a move or resignation
    // since then would have ended the request.
    const auto found = std::find_if(played_.begin(), played_.end(),
                                    [&](const PlayedMove& played) { return played.seq == moveSeq; });
    // Restored before the erase below, which destroys the saved position.
    putPosition(found->before, game_);
    game_.turnState = AwaitSelection;
    // The count is lowered by the moves undone, not set to the list's size, because a resignation
    // empties the list without touching the count. With moves at 8, 9 and 10 and a count of 3,
    // taking back 9 removes two and leaves 1.
    movesPlayed_ -= static_cast<int>(played_.end() - found);
    played_.erase(found, played_.end());
    undo_.reset();
}
