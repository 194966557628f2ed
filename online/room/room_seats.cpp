// The room as the game sees it, over the room's core and whatever carrier reads it.
#include "online/room/room_seats.h"

#include "online/room/position_hash.h"
#include "online/room/take_back_events.h"

namespace {

using std::chrono::milliseconds;

// Answers the game's questions about the room from the log the core keeps, and turns its moves and
// take-backs into events sent through the same core. Questions about the log go through
// core_->inspect and need no carrier, so they can still be asked after leave(). Everything sent
// passes through submit, which hands the core a builder that makes the event from a room state, or
// gives nothing when there is no event to make. Leaving drops the carrier: from then on submit
// refuses and next no longer waits.
PublishResult published(const SubmitResult& result) {
    switch (result.outcome) {
        // Only an applied event carries its sequence in the log; the other outcomes report 0.
        case SubmitOutcome::Applied: return {PublishOutcome::Taken, result.seq};
        case SubmitOutcome::Refused:
        case SubmitOutcome::Full:  // the game then finds the room full in its status
        case SubmitOutcome::NothingToDo: return {PublishOutcome::Refused, 0};
        case SubmitOutcome::TimedOut: break;
    }
    return {PublishOutcome::TimedOut, 0};
}

}  // namespace

RoomSeats::RoomSeats(std::shared_ptr<RoomCore> core, std::unique_ptr<RoomCarrier> carrier, std::string link,
                     Aside aside)
    : core_(std::move(core)), carrier_(std::move(carrier)), link_(std::move(link)), aside_(std::move(aside)) {}

RoomSeats::~RoomSeats() { leave(); }

SubmitResult RoomSeats::submit(const RoomCore::EventBuilder& build, milliseconds timeout) {
    // After leave() the carrier is null, and the step below dereferences it.
    if (!carrier_) return {SubmitOutcome::Refused, 0, "this machine left the room"};
    // The step holds `build` and `timeout` by reference, so aside_ has to run it before returning,
    // not keep it for later.
    const auto step = [&] { return core_->submit(*carrier_, build, timeout); };
    return aside_ ? aside_(step) : step();
}

bool RoomSeats::plays(int seat) const {
    if (!core_->key()) return false;
    const PublicKey me = core_->key()->publicKey();
    return core_->inspect([&](const RoomLog& log) {
        // The range is tested before claimed() and seatKey(), which index by seat without a check:
        // seat 5 of a four-player room stops there.
        const RoomState& room = log.state();
        // The host's own seats are claimed from the start; an open seat waits for its guest.
        return room.started() && seat >= 1 && seat <= room.game().playerCount && room.claimed(seat) &&
               room.seatKey(seat) == me;
    });
}

std::optional<RoomHappening> RoomSeats::next(std::uint64_t after, milliseconds timeout) {
    const auto found = [&](const RoomLog& log) { return log.happeningAfter(after).has_value(); };
    // Without a carrier there is no wait: the answer is whatever the log holds already. When the
    // time runs out, the read below finds nothing and the result is empty.
    if (carrier_) core_->waitUntil(*carrier_, found, RoomCore::Clock::now() + timeout);
    return core_->inspect([&](const RoomLog& log) { return log.happeningAfter(after); });
}

PublishResult RoomSeats::publishMove(int seat, const std::vector<std::int16_t>& path, milliseconds timeout) {
    return published(submit(
        [&](const RoomState& room) -> std::optional<RoomEvent> {
            // An empty path is let through here; prepareMove makes it a pass if the seat has no
            // turn to play.
            if (!room.started() || room.over() || room.game().currentPlayer != seat) return std::nullopt;
            return room.prepareMove(seat, path);
        },
        timeout));
}

std::optional<std::uint64_t> RoomSeats::askTakeBack(int seat, milliseconds timeout) {
    const SubmitResult result = submit([&](const RoomState& room) { return takeBackAsk(room, seat); }, timeout);
    if (result.outcome != SubmitOutcome::Applied) return std::nullopt;
    // This is the sequence of the request itself, not of the move: takeBackState and
    // withdrawTakeBack expect it as `request`.
    return result.seq;
}

TakeBackState RoomSeats::takeBackState(std::uint64_t request) const {
    return core_->inspect([&](const RoomLog& log) {
        // Agreement comes first because an agreed request is no longer open and would read as
        // refused below. Refused also covers a request that another event ended.
        if (log.agreed(request)) return TakeBackState::Agreed;
        const std::optional<UndoRequest>& open = log.state().undoRequest();
        return open && open->askSeq == request ? TakeBackState::Waiting : TakeBackState::Refused;
    });
}

void RoomSeats::withdrawTakeBack(std::uint64_t request, milliseconds timeout) {
    // The result is dropped, so a timeout goes unreported; takeBackState tells whether the request
    // is still open.
    submit([&](const RoomState& room) { return takeBackWithdrawal(room, request); }, timeout);
}

std::optional<TakeBackQuestion> RoomSeats::takeBackQuestion() const {
    if (!core_->key()) return std::nullopt;
    const PublicKey me = core_->key()->publicKey();
    return core_->inspect([&](const RoomLog& log) -> std::optional<TakeBackQuestion> {
        const std::optional<UndoRequest> request = takeBackWaitingFor(log.state(), me);
        if (!request) return std::nullopt;
        return TakeBackQuestion{request->askSeq, request->asker, log.state().game().previousPlayer};
    });
}

void RoomSeats::answerTakeBack(const TakeBackQuestion& question, bool agree, milliseconds timeout) {
    if (!core_->key()) return;
    const PublicKey me = core_->key()->publicKey();
    submit([&](const RoomState& room) { return takeBackAnswer(room, me, question.request, agree); }, timeout);
}

std::optional<std::uint32_t> RoomSeats::computerSeed() const {
    // Every machine's computers think with the room's seed, so that any of them can play a seat on.
    return core_->inspect([&](const RoomLog& log) {
        // The leading :: reaches the free function; the bare name would find this method.
        return ::computerSeed(core_->keys().name, log.state().game(), log.state().movesPlayed());
    });
}

RoomGame RoomSeats::current() const {
    return core_->inspect([](const RoomLog& log) {
        const RoomState& room = log.state();
        // The sequence is read in the same inspect as the game, so the two belong together.
        RoomGame now{room.game(), room.lastSeq(), {}, room.start()};
        for (int seat = 1; seat <= room.game().playerCount; ++seat) now.claimed[seat] = room.claimed(seat) ? 1 : 0;
        return now;
    });
}

RoomStatus RoomSeats::status() const {
    RoomStatus status;
    status.link = link_;
    core_->inspect([&](const RoomLog& log) {
        status.closed = log.state().closed();
        status.lastSeq = log.state().lastSeq();
        return 0;
    });
    // Read after the inspect, so the connection may be of a later moment than the log's fields. No
    // carrier counts as not connected.
    status.connected = carrier_ && carrier_->connected();
    status.full = core_->full();
    return status;
}

// Resetting an empty pointer does nothing, so the destructor may call this again after the game
// has left.
void RoomSeats::leave() { carrier_.reset(); }
