// The events of a take-back, built from the room as it is: asked, withdrawn, answered.
#include "online/room/take_back_events.h"

#include <algorithm>
#include <vector>

namespace {

RoomEvent undoEvent(EventKind kind, int seat, std::uint64_t target) {
    RoomEvent event;
    event.kind = kind;
    event.seat = seat;
    event.target = target;
    return event;
}

bool isOpen(const RoomState& room, std::uint64_t request) {
    return room.undoRequest() && room.undoRequest()->askSeq == request;
}

}  // namespace

std::optional<RoomEvent> takeBackAsk(const RoomState& room, int seat) {
    // With computers in the room a person takes back a whole round, as at one machine: their own
    // last move and the replies since. Without, the last move alone.
    const std::optional<std::uint64_t> own = room.hasComputerSeat() ? room.lastMoveOf(seat) : std::nullopt;
    const std::optional<std::uint64_t> move = own ? own : room.lastMoveSeq();
    if (!move || room.undoRequest()) return std::nullopt;
    return undoEvent(EventKind::UndoAsk, seat, *move);
}

std::optional<RoomEvent> takeBackWithdrawal(const RoomState& room, std::uint64_t request) {
    if (!isOpen(room, request)) return std::nullopt;
    return undoEvent(EventKind::UndoNo, room.undoRequest()->asker, request);
}

std::optional<RoomEvent> takeBackAnswer(const RoomState& room, const PublicKey& key, std::uint64_t request, bool agree) {
    if (!isOpen(room, request)) return std::nullopt;
    const std::vector<int> mine = room.seatsOf(key);
    if (mine.empty()) return std::nullopt;
    return undoEvent(agree ? EventKind::UndoYes : EventKind::UndoNo, mine.front(), request);
}

std::optional<UndoRequest> takeBackWaitingFor(const RoomState& room, const PublicKey& key) {
    const std::optional<UndoRequest>& request = room.undoRequest();
    if (!request || std::find(request->waiting.begin(), request->waiting.end(), key) == request->waiting.end())
        return std::nullopt;
    return request;
}
