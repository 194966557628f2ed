// The record of an online game, written from the room's log: every machine of the room writes the
// same turns, whichever of them played each one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/game_record_file.h"
#include "online/room/online_room.h"

// The header of a game's record: the seats of `seats` (names, computers, rules) from `start`.
GameRecordHeader gameRecordHeaderOf(const GameState& seats, const GamePosition& start, std::string date,
                                    std::int16_t pace);
// The room's seats, their computers, its rules and the position its start set; the date and the
// pace are this machine's own.
inline GameRecordHeader roomRecordHeader(const RoomGame& room, std::string date, std::int16_t pace) {
    return gameRecordHeaderOf(room.game, room.start, std::move(date), pace);
}

class RoomRecord {
public:
    explicit RoomRecord(const GameRecordHeader& header) : play_(header) {}

    // The lines one happening of the room's log adds to the record, in order: a turn, a pass, a
    // take-back, a resignation, and the result once the game is over. None for what the record
    // does not tell (the room closed), nor after anything it could not tell.
    std::string take(const RoomHappening& happening);

private:
    RecordedPlay play_;
    std::vector<std::uint64_t> turnSeqs_;  // the log sequence of each turn that stands
    bool ended_ = false;
};
