// What the page's online script does for the game (web version only): it comes in when a room is
// asked for, connects the page to it, publishes the events the game builds; and the game's waits.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "online/room/room_request.h"
#include "online/room/room_state.h"

namespace pagescript {

// Defines Module.trizelleLoadOnline, which the page's panel and the game both bring the script in
// with; once, at the program's start.
void defineLoader();

// Each false with the script's reason in `error`.
bool load(std::string& error);
// To the room of `link` (a page link), or for a host to the server `server` with the room `secret`.
bool connect(const std::string& link, const std::string& server, const std::string& secret, std::string& error);
void leave();
// The page has read every message the log held when the server last said.
bool caughtUp();
bool connected();

// Gives the page its turn (the picture shown, the log brought in) until `done` holds or the time
// is over; true when it holds.
bool waitFor(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);

using Builder = std::function<std::optional<RoomEvent>(const RoomState&)>;
// Builds the event from the page's room as it is, signs it and publishes it after the last event
// read; when someone wrote first, reads on and builds it again, until `timeout`. Refused when the
// room refuses it, or when there is nothing to send any more.
PublishResult send(const Builder& build, std::chrono::milliseconds timeout);

}  // namespace pagescript
