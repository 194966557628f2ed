// What the game sees of the room's log: each event the room's rules accepted, as the happening the
// turn controller plays out. Built with online play only, for the desktop's client and the page's.
#pragma once

#include <cstdint>
#include <optional>

#include "control/remote_seats.h"
#include "online/room_event.h"
#include "online/room_state.h"

struct SeenEvent {
    RoomHappening happening;
    // The take-back request the event settled, when it made every machine agree.
    std::optional<std::uint64_t> agreedTakeBack;
};

// The happening of `event`, which `room` has just accepted at `seq`; `movesBefore` and
// `requestBefore` are the room's from before it. Nothing for what the game does not see: claims,
// the start, a take-back asked or answered that is not yet agreed by all.
std::optional<SeenEvent> seenEvent(const RoomEvent& event, std::uint64_t seq, const RoomState& room, int movesBefore,
                                   const std::optional<UndoRequest>& requestBefore);
