// What the game sees of the room's log.
#include "control/room_happening.h"

#include <utility>

// Turns an event into a happening by reading `room` as it stands after the event and comparing it
// with the values from before.
std::optional<SeenEvent> seenEvent(const RoomEvent& event, std::uint64_t seq, const RoomState& room, int movesBefore,
                                   const std::optional<UndoRequest>& requestBefore) {
    SeenEvent seen;
    RoomHappening& happening = seen.happening;
    happening.seq = seq;
    happening.seat = event.seat;
    switch (event.kind) {
        case EventKind::Move:
            happening.kind = RoomHappening::Kind::Move;
            happening.path = event.path;
            break;
        case EventKind::UndoAsk:
        case EventKind::UndoYes:
            // Only a drop in the move count shows an agreed take-back: 12 before and 11 now
            // passes, still 12 gives nothing.
            if (room.movesPlayed() >= movesBefore) return std::nullopt;
            // An ask that settles at once goes by its own seq; a yes settles the earlier ask, so
            // `requestBefore` must hold it.
            seen.agreedTakeBack = event.kind == EventKind::UndoAsk ? seq : requestBefore->askSeq;
            happening.kind = RoomHappening::Kind::TakeBack;
            break;
        case EventKind::Resign: happening.kind = RoomHappening::Kind::Resign; break;
        case EventKind::Pass: happening.kind = RoomHappening::Kind::Pass; break;
        case EventKind::End: happening.kind = RoomHappening::Kind::Closed; break;
        default: return std::nullopt;
    }
    happening.after = room.game();
    return seen;
}
