// The computer takeover's rule: the lowest key among the members present sends first.
#include "online/room/computer_takeover.h"

namespace takeover {

int rankAmong(const RoomState& room, const std::set<PublicKey>& here, const PublicKey& me) {
    int rank = 0;
    for (const PublicKey& key : here)
        if (key < me && room.member(key)) ++rank;
    return rank;
}

std::optional<int> seatLeftBehind(const RoomState& room, const std::set<PublicKey>& heard, const PublicKey& me) {
    if (!room.started() || room.closed() || room.over() || !room.member(me)) return std::nullopt;
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (room.computerSeat(seat) && room.claimed(seat) && room.game().activeFlags[seat] == 1 && room.seatKey(seat) != me &&
            !heard.contains(room.seatKey(seat)))
            return seat;
    return std::nullopt;
}

std::optional<RoomEvent> handoverOf(const RoomState& room, const std::set<PublicKey>& heard, const PublicKey& me,
                                    int seat) {
    // Built again from the room as it is after any race: a seat someone else took is left alone.
    if (seatLeftBehind(room, heard, me) != seat) return std::nullopt;
    RoomEvent handover;
    handover.kind = EventKind::Handover;
    handover.seat = seat;
    handover.key = me;
    return handover;
}

}  // namespace takeover
