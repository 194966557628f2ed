// Replay: a game record shown on the game's own board, turn by turn as a computer's turn is shown,
// with keys to stop, step, go to either end, and play on from any position.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/game_record_file.h"
#include "texts/language.h"

// The record in the file, or nothing with what is wrong said in `mistake` (the file, the line and
// why, in `language`).
std::optional<GameRecordFile> readRecordFile(std::string_view fileName, std::string& mistake,
                                             Language language = currentLanguage());

// Shows the record from its start, playing on by itself at the record's pace until its end or a
// key. Returns once the person chose to play on: the game then stands at the position shown, with
// the record's seats, ready for the game loop. Escape ends the program.
void replayGame(const GameRecordFile& record);
// With --revoir: the record replayed, then, when the person plays on, that game to its end.
void replayIfAsked(std::string_view fileName);
