// The events of a take-back, built from the room as it is: asked, withdrawn, answered.
#pragma once

#include <cstdint>
#include <optional>

#include "online/room/room_state.h"

// `seat` asks to take back the room's last move, or in a room with computer seats its own last move
// and every reply since; nothing when there is none or a request is open.
std::optional<RoomEvent> takeBackAsk(const RoomState& room, int seat);
// The asker withdraws `request`; nothing once it is no longer the open one.
std::optional<RoomEvent> takeBackWithdrawal(const RoomState& room, std::uint64_t request);
// `key` answers `request` for the first seat it plays; nothing once it is closed or without a seat.
std::optional<RoomEvent> takeBackAnswer(const RoomState& room, const PublicKey& key, std::uint64_t request, bool agree);
// The open request still waiting for `key`'s answer.
std::optional<UndoRequest> takeBackWaitingFor(const RoomState& room, const PublicKey& key);
