// The values of a game file as the loader reads them, each checked against what the game can hold;
// shared by the loader and by the check of a file before it joins the saved games.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/game_file_reader.h"
#include "rules/board.h"

namespace gamefile {

constexpr std::size_t HeaderMaxLength = 255;
constexpr std::size_t NameMaxLength = PlayerName::maxLength;
// The player setup dialog offers at least two players, so a new game's file must start with a
// player who exists in every game.
constexpr std::int16_t SmallestGame = 2;

bool isPlayerCount(int count);

// A value outside the format could later index past the names, the flags or the board.
void require(GameFileReader& file, bool valueFits);

std::int16_t readLineValue(GameFileReader& file);
// The list of finished players, each cleared from the flags; at least two must remain.
void readFinishedPlayers(GameFileReader& file, ActiveFlags& flags);
// One hole line: its place on the screen, its links and its occupant.
Hole readHole(GameFileReader& file);

}  // namespace gamefile
