// The move list: a game's turns as short numbered lines ("12. Alice 60–79"), for a panel beside
// the picture; which turn of the line of play each line shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/game_record_file.h"
#include "rules/move_record.h"
#include "texts/language.h"

struct MoveListLine {
    std::string text;  // UTF-8
    // How many turns of the line of play stand once this line's turn is played: the position a
    // replay goes to for it. Nothing for a turn taken back later, a take-back or a resignation.
    std::optional<std::size_t> turnsPlayed;

    friend bool operator==(const MoveListLine&, const MoveListLine&) = default;
};

// One line for each entry of the record, in order: turns with the holes of their path, passes,
// take-backs and resignations in words, in `language`.
std::vector<MoveListLine> moveListLines(const GameRecordFile& record, Language language = currentLanguage());

// The record of a game being played, as a record file would tell it: its standing turns.
GameRecordFile standingTurns(const MoveRecord& record, const std::vector<std::string>& names);

// The line to mark when the line of play stands after `turnsPlayed` turns: the one of the last
// turn played, nothing at the start.
std::optional<std::size_t> markedLine(const std::vector<MoveListLine>& lines, std::size_t turnsPlayed);
