// A room's opening: the start event or the wait for it, the catch-up, and the claims.
#include "online/room/room_opening.h"

#include <algorithm>

#include "online/room/host_seats.h"
#include "online/room/position_hash.h"
#include "rules/computer_name.h"
#include "texts/texts.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a machine that joins reads before it shows the game, at most.
constexpr milliseconds CatchUpBound{3000};

milliseconds left(Clock::time_point deadline) {
    return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

bool hasSeatNamed(const RoomState& room, const std::string& name) {
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (room.game().playerNames[seat] == name) return true;
    return false;
}

// The seats `name` asks for: those of that name or, where the opening allows it and no seat has
// that name, the seat of that number.
bool asks(const RoomState& room, int seat, const std::string& name, bool byNumber) {
    if (room.game().playerNames[seat] == name) return true;
    return byNumber && name == std::to_string(seat) && !hasSeatNamed(room, name);
}

bool holdsSeatNamed(const RoomState& room, const std::string& name, bool byNumber, const PublicKey& me) {
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (asks(room, seat, name, byNumber) && room.claimed(seat) && room.seatKey(seat) == me) return true;
    return false;
}

// A seat of that name was this key's until another machine took its computer over.
bool handedOverFromMe(const RoomState& room, const std::string& name, bool byNumber, const PublicKey& me) {
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (asks(room, seat, name, byNumber) && room.handedOverFrom(seat, me)) return true;
    return false;
}

// The first seat of that name nobody holds yet, or nothing when this key holds one already (after a return).
std::optional<RoomEvent> claimFor(const RoomState& room, const std::string& name, bool byNumber, const PublicKey& me) {
    if (!room.started() || room.over() || holdsSeatNamed(room, name, byNumber, me)) return std::nullopt;
    for (int seat = 1; seat <= room.game().playerCount; ++seat) {
        if (!asks(room, seat, name, byNumber) || room.claimed(seat)) continue;
        RoomEvent claim;
        claim.kind = EventKind::Claim;
        claim.seat = seat;
        claim.key = me;
        return claim;
    }
    return std::nullopt;
}

// Why a seat of that name could not be held: nobody of that name, or every one taken by another key.
std::string noSeatFor(const RoomState& room, const std::string& name, bool byNumber, const std::string& keyTrouble) {
    if (!room.started() || room.over()) return filled(Text::OnlineSeatGameNotOn, {name});
    bool anyAsked = false;
    for (int seat = 1; seat <= room.game().playerCount; ++seat) anyAsked = anyAsked || asks(room, seat, name, byNumber);
    if (!anyAsked) return filled(Text::OnlineSeatNobodyNamed, {name});
    return keyTrouble.empty() ? filled(Text::OnlineSeatElsewhere, {name})
                              : filled(Text::OnlineSeatElsewhereWhy, {name, keyTrouble});
}

bool startRoom(RoomCore& core, RoomCarrier& carrier, const RoomOpening& opening, Clock::time_point deadline,
               std::string& error) {
    const GameState& hosted = *opening.hosted;
    RoomEvent start;
    start.kind = EventKind::Start;
    start.playerCount = hosted.playerCount;
    start.board = boardHash(opening.templateBoard);
    start.rules = hosted.rules;
    start.key = core.key()->publicKey();
    for (int seat = 1; seat <= hosted.playerCount; ++seat) start.names.push_back(hosted.playerNames[seat].str());
    const HostsSeats own = hostsSeats(start.names, opening.seatNames, opening.seatsByNumber);
    if (own.unknown) {
        error = filled(Text::OnlineNoSeatNamed, {opening.seatNames[*own.unknown]});
        return false;
    }
    start.openSeats = seatsOpenToGuests(start.names, own.own);
    const SubmitResult started = core.submit(
        carrier,
        [&](const RoomState& room) -> std::optional<RoomEvent> {
            if (room.started()) return std::nullopt;
            return start;
        },
        left(deadline));
    if (started.outcome == SubmitOutcome::Applied) return true;
    error = started.reason.empty() ? std::string(text(Text::OnlineNotCreated))
                                   : filled(Text::OnlineNotCreatedWhy, {started.reason});
    return false;
}

}  // namespace

bool openRoom(RoomCore& core, RoomCarrier& carrier, const RoomOpening& opening, Clock::time_point deadline,
              std::string& error) {
    if (!core.key()) {
        error = text(Text::OnlineNoKey);
        return false;
    }
    const PublicKey me = core.key()->publicKey();
    const auto inspect = [&](const auto& look) { return core.inspect([&](const RoomLog& log) { return look(log.state()); }); };
    if (opening.hosted) {
        if (!startRoom(core, carrier, opening, deadline, error)) return false;
    } else if (!core.waitUntil(carrier, [](const RoomLog& log) { return log.state().started(); }, deadline)) {
        error = text(Text::OnlineNothingFromLink);
        return false;
    } else {
        // A machine that joins late, or comes back, reads as far as the others have before it
        // shows the game: the room as it is, not the part of the log it had.
        core.catchUp(carrier, std::min(deadline, Clock::now() + CatchUpBound));
    }
    // Each named seat is claimed with this machine's key: the host's own too, so that nobody else takes it.
    for (const std::string& name : opening.seatNames) {
        const SubmitResult claimed =
            core.submit(carrier, [&](const RoomState& room) { return claimFor(room, name, opening.seatsByNumber, me); }, left(deadline));
        const bool holds = inspect([&](const RoomState& room) { return holdsSeatNamed(room, name, opening.seatsByNumber, me); });
        // A machine that comes back to find its computer played on by another watches the game.
        const bool handedOver = inspect([&](const RoomState& room) { return handedOverFromMe(room, name, opening.seatsByNumber, me); });
        if (!holds && claimed.outcome != SubmitOutcome::TimedOut &&
            (handedOver || (opening.returning && computerNameLevel(name) != 0)))
            continue;
        if (claimed.outcome == SubmitOutcome::TimedOut) {
            error = filled(Text::OnlineSeatTimedOut, {name});
            return false;
        }
        if (!holds) {
            error = inspect([&](const RoomState& room) { return noSeatFor(room, name, opening.seatsByNumber, opening.keyTrouble); });
            return false;
        }
    }
    return true;
}
