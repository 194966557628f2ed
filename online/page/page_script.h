// What the page's online script does for the game (web version only): it comes in when a room is
// asked for, connects the page to it, publishes the events the game's room builds.
#pragma once

#include <cstdint>
#include <string>

#include "online/room/room_carrier.h"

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

// Publishes `text` after the log's message `expectedLast`, as RoomCarrier::publish.
PublishAnswer publish(const std::string& text, std::uint64_t expectedLast);

}  // namespace pagescript
