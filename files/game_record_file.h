// The game record file: a plain text of our own telling one game from its start, turn by turn,
// written as the game goes and read back strictly (docs/game-record.md describes it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_position.h"
#include "rules/game_state.h"
#include "texts/text_id.h"

inline constexpr int GameRecordVersion = 1;
// A record is read whole into memory: a bigger file is no record the game wrote.
inline constexpr std::size_t GameRecordMaxBytes = 4 * 1024 * 1024;

// What the record knows of the game before its first turn.
struct GameRecordHeader {
    std::string date;                  // YYYY-MM-DDTHH:MM:SSZ, in UTC
    std::vector<std::string> names;    // the seats' names as typed, in UTF-8, seat 1 first
    std::vector<std::int16_t> levels;  // each seat's computer level 1 to 3, 0 for a person
    std::string rules;                 // the rule set's word, empty for the game's own rules
    std::int16_t pace = 500;
    // The position the game started from; its previous player and game over flag are not kept.
    GamePosition start{};

    friend bool operator==(const GameRecordHeader&, const GameRecordHeader&) = default;
};

// One line after the header: a turn (its path empty for a pass), a take-back agreed to (the line
// of play goes back to its first `kept` turns), or a seat leaving the race.
struct GameRecordEntry {
    enum class Kind : std::uint8_t { Turn, TakeBack, Resignation };
    Kind kind = Kind::Turn;
    std::size_t number = 0;  // a turn's number in the line of play, from 1
    std::int16_t seat = 0;   // who played or resigned
    std::vector<std::int16_t> path;
    std::size_t kept = 0;

    friend bool operator==(const GameRecordEntry&, const GameRecordEntry&) = default;
};

struct GameRecordFile {
    GameRecordHeader header;
    std::vector<GameRecordEntry> entries;
    // The seat that finished first, once the game is over; nothing for a game cut short.
    std::optional<std::int16_t> winner;

    friend bool operator==(const GameRecordFile&, const GameRecordFile&) = default;
};

// The texts, each ending with its line feed: the header block, one entry's line, the result line.
std::string gameRecordHeaderText(const GameRecordHeader& header);
std::string gameRecordEntryText(const GameRecordEntry& entry);
std::string gameRecordResultText(std::int16_t winner);
std::string gameRecordText(const GameRecordFile& record);

// A refused record names the line (from 1) where it first goes wrong and why, as the text that
// says it in the player's language.
struct GameRecordReading {
    std::optional<GameRecordFile> record;
    std::size_t line = 0;
    std::optional<Text> why;  // set when refused
};
GameRecordReading readGameRecord(std::string_view text);

// The game a record tells, played on line by line as the reader follows it: each entry is checked
// against the game as it stands, and played when it can be.
class RecordedPlay {
public:
    explicit RecordedPlay(const GameRecordHeader& header);
    // Why the entry cannot follow the lines before it; nothing when it could, and it was played.
    std::optional<Text> play(const GameRecordEntry& entry);
    const GameState& game() const { return game_; }
    // The start, then the position after each turn that stands.
    const std::vector<GamePosition>& positions() const { return positions_; }

private:
    std::optional<Text> playTurn(const GameRecordEntry& entry);
    // The seat leaves the race; when it was its turn, the turn goes to the next seat in the race.
    std::optional<Text> resign(std::int16_t seat);

    GameState game_{};
    std::vector<GamePosition> positions_;
};

// The positions the record's line of play passes through: the start, then after each turn that
// stands at the end, in order (the position of the game as the turn order passed the turn on).
// The record must be one readGameRecord accepted.
std::vector<GamePosition> recordedLine(const GameRecordFile& record);
