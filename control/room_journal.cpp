// The record of an online game from the room's log: the log's happenings as the record's lines.
#include "control/room_journal.h"

#include <algorithm>

#include "control/computer_seat.h"
#include "platform/code_page_437.h"
#include "rules/rule_set.h"

GameRecordHeader gameRecordHeaderOf(const GameState& seats, const GamePosition& start, std::string date,
                                    std::int16_t pace) {
    GameRecordHeader header;
    header.date = std::move(date);
    for (int seat = 1; seat <= seats.playerCount && seat <= MaxPlayers; ++seat) {
        header.names.push_back(platform::codePage437Text(seats.playerNames[seat]));
        const std::optional<engine::Level> level = seatLevel(seats, seat);
        header.levels.push_back(level ? static_cast<std::int16_t>(*level) : std::int16_t{0});
    }
    header.rules = ruleSetWord(seats.rules);
    header.pace = pace;
    header.start = start;
    // What the record file keeps of the start: the game is not over, and nobody moved before it.
    header.start.previousPlayer = header.start.currentPlayer;
    header.start.gameOver = false;
    return header;
}

std::string RoomRecord::take(const RoomHappening& happening) {
    if (ended_) return {};
    const std::size_t standing = play_.positions().size() - 1;
    GameRecordEntry entry;
    entry.seat = static_cast<std::int16_t>(happening.seat);
    switch (happening.kind) {
        case RoomHappening::Kind::Move:
        case RoomHappening::Kind::Pass:
            entry.number = standing + 1;
            if (happening.kind == RoomHappening::Kind::Move) entry.path = happening.path;
            break;
        case RoomHappening::Kind::TakeBack: {
            // The room undoes a move and every turn after it, passes too: the turns before it stand.
            const auto undone = std::find(turnSeqs_.begin(), turnSeqs_.end(), happening.takenBack);
            entry.kind = GameRecordEntry::Kind::TakeBack;
            entry.seat = 0;
            entry.kept = static_cast<std::size_t>(undone - turnSeqs_.begin());
            if (undone == turnSeqs_.end()) entry.kept = standing;  // refused below: the record stops
            break;
        }
        case RoomHappening::Kind::Resign: entry.kind = GameRecordEntry::Kind::Resignation; break;
        case RoomHappening::Kind::Closed: return {};
    }
    // A happening the record cannot tell leaves it as a game cut short, readable up to there.
    if (play_.play(entry)) {
        ended_ = true;
        return {};
    }
    if (entry.kind == GameRecordEntry::Kind::Turn) turnSeqs_.push_back(happening.seq);
    if (entry.kind == GameRecordEntry::Kind::TakeBack) turnSeqs_.resize(entry.kept);
    std::string lines = gameRecordEntryText(entry);
    if (play_.game().gameOver) {
        ended_ = true;
        lines += gameRecordResultText(play_.game().winner);
    }
    return lines;
}
