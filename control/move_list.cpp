// The move list's lines, made from a game record alone: no drawing, no machine.
#include "control/move_list.h"

#include <algorithm>

#include "texts/texts.h"

namespace {

constexpr std::string_view EnDash = "\u2013";

// Seats count from 1 and the names from 0, so seat 1 reads names[0]; a seat without a name in the
// header shows its number instead.
std::string seatName(const GameRecordFile& record, std::int16_t seat) {
    const std::size_t index = static_cast<std::size_t>(seat - 1);
    return seat >= 1 && index < record.header.names.size() ? record.header.names[index] : std::to_string(seat);
}

// An empty path gives an empty text, and {60, 79} gives "60–79": the dash goes in only once a hole
// is already written.
std::string pathText(const std::vector<std::int16_t>& path) {
    std::string text;
    for (const std::int16_t hole : path) {
        if (!text.empty()) text += EnDash;
        text += std::to_string(hole);
    }
    return text;
}

// A turn stands at the end when no take-back after it goes back to before it.
bool standsAtTheEnd(const std::vector<GameRecordEntry>& entries, std::size_t index) {
    const std::size_t number = entries[index].number;
    // The search starts just after the turn itself. A take-back with kept 4 strikes out an earlier
    // turn 5 (4 < 5) but not turn 4, and a turn 5 played again after it stands.
    return std::none_of(entries.begin() + static_cast<std::ptrdiff_t>(index) + 1, entries.end(),
                        [number](const GameRecordEntry& later) {
                            return later.kind == GameRecordEntry::Kind::TakeBack && later.kept < number;
                        });
}

}  // namespace

std::vector<MoveListLine> moveListLines(const GameRecordFile& record, Language language) {
    std::vector<MoveListLine> lines;
    const std::vector<GameRecordEntry>& entries = record.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GameRecordEntry& entry = entries[i];
        MoveListLine line;
        switch (entry.kind) {
            case GameRecordEntry::Kind::Turn: {
                const std::string number = std::to_string(entry.number);
                const std::string name = seatName(record, entry.seat);
                // A pass is a turn with an empty path; it has its number and can be marked like
                // any other.
                line.text = entry.path.empty() ? filled(Text::MoveListPass, {number, name}, language)
                                               : filled(Text::MoveListTurn, {number, name, pathText(entry.path)}, language);
                if (standsAtTheEnd(entries, i)) line.turnsPlayed = entry.number;
                break;
            }
            case GameRecordEntry::Kind::TakeBack:
                // `kept` counts the turns that remain, so the line names the first one undone:
                // kept 4 gives 5.
                line.text = filled(Text::MoveListTakeBack, {std::to_string(entry.kept + 1)}, language);
                break;
            case GameRecordEntry::Kind::Resignation:
                line.text = filled(Text::MoveListResignation, {seatName(record, entry.seat)}, language);
                break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

GameRecordFile standingTurns(const MoveRecord& record, const std::vector<std::string>& names) {
    GameRecordFile file;
    file.header.names = names;
    file.header.start = record.start();
    for (std::size_t i = 0; i < record.turns().size(); ++i) {
        const RecordedTurn& turn = record.turns()[i];
        // Numbering from 1 makes each number the count of turns played so far, which markedLine
        // compares with.
        file.entries.push_back({GameRecordEntry::Kind::Turn, i + 1, turn.seat, turn.path, 0});
    }
    return file;
}

std::optional<std::size_t> markedLine(const std::vector<MoveListLine>& lines, std::size_t turnsPlayed) {
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty list is
    // never read. Lines without a turnsPlayed match no number.
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].turnsPlayed == turnsPlayed) return i;
    return std::nullopt;
}
