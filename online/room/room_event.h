// The events of a room's log and their text: one line of ASCII words, signed, read strictly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/room/position_hash.h"
#include "online/room/seat_key.h"
#include "rules/rule_set.h"

enum class EventKind { Start, Claim, Move, UndoAsk, UndoYes, UndoNo, Resign, End, Handover, Pass };

// Longest event text accepted, and the most holes a move's path may name (a start and 99 landings).
constexpr std::size_t MaxEventBytes = 1024;
constexpr std::size_t MaxPathHoles = 100;

// Only the fields of its kind are written and read; the others stay as they are here.
struct RoomEvent {
    EventKind kind = EventKind::End;
    // The log sequence of the last event of the room its sender had applied (0 for none).
    std::uint64_t base = 0;
    int seat = 0;                    // claim, move, undo-*, resign, handover
    int playerCount = 0;             // start
    PositionHash board{};            // start: the template's geometry
    PublicKey key{};                 // start: the host's key; claim, handover: the seat's new key
    std::vector<std::string> names;  // start: one per player, code page 437 bytes, at most 20 each
    std::vector<int> openSeats;      // start: the seats open to a guest's claim, ascending; the host holds the rest
    RuleSet rules{};                 // start: what every machine judges the moves by
    PositionHash before{};           // move, pass: the position before it...
    PositionHash after{};            // ...and after it, once the turn has passed
    std::vector<std::int16_t> path;  // move: the piece's hole, then every hole it lands on
    std::uint64_t target = 0;        // undo-ask: the move's sequence; undo-yes/no: the request's
    Signature signature{};

    friend bool operator==(const RoomEvent&, const RoomEvent&) = default;
};

// The text without its signature, e.g. "trz1 12 move 2 <before> <after> 45-67-89".
std::string eventBody(const RoomEvent& event);
// What the signature covers: the room's name and the body, so that no event can be moved to
// another room, and (through `base`) to another place in the log.
std::string signedText(std::string_view roomName, std::string_view body);
// The whole line: body, a blank, the signature.
std::string encodeEvent(const RoomEvent& event);
// Refuses every text encodeEvent cannot have written; what it accepts encodes back to the same text.
std::optional<RoomEvent> decodeEvent(std::string_view text);

void signEvent(RoomEvent& event, std::string_view roomName, const SeatKey& key);
bool signedBy(const RoomEvent& event, std::string_view roomName, const PublicKey& key);
