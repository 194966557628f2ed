// The computer takeover's rule, the same on every machine of a room: which computer seat, left
// behind by a machine gone silent, this machine is to play on, and when.
#pragma once

#include <chrono>
#include <optional>
#include <set>

#include "online/room/room_state.h"

namespace takeover {

// A machine that has not said it is here for this long has left: a few of its presence messages
// (one a second) missed, so that a slow second does not hand its computers over.
constexpr std::chrono::milliseconds HolderSilence{4000};
// The member with the lowest key takes a computer over; should it not (a machine stuck), the
// next one does this much later, and so on.
constexpr std::chrono::milliseconds NextInLine{3000};

// How many members heard now have a lower key than this machine's.
int rankAmong(const RoomState& room, const std::set<PublicKey>& here, const PublicKey& me);

// How long a holder must have been silent before the machine of that rank takes its seat.
constexpr std::chrono::milliseconds silenceFor(int rank) { return HolderSilence + rank * NextInLine; }

// A holder this machine has not heard may have been silent only since this machine began to
// listen: the machine of that rank judges its silence once it has listened for as long as it must
// wait, not before, so that the next in line never sends at the same moment as the first.
constexpr bool listenedLongEnough(std::chrono::milliseconds listened, int rank) {
    return listened >= silenceFor(rank);
}

// The computer seat, in the race, whose holder was not `heard` (within this machine's silence),
// that this member is to take over.
std::optional<int> seatLeftBehind(const RoomState& room, const std::set<PublicKey>& heard, const PublicKey& me);

// The handover of `seat` to `me`, unsigned, when the rule still gives it to this machine.
std::optional<RoomEvent> handoverOf(const RoomState& room, const std::set<PublicKey>& heard, const PublicKey& me,
                                    int seat);

}  // namespace takeover
