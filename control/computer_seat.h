// Which seats the computer plays: a player named "Ordinateur" or a translation of it, with or
// without a level digit.
#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "rules/game_state.h"

// The level of a seat whose name, as typed, is "Ordinateur" in any mix of cases, alone (fort) or
// followed by one blank and 1 (débutant), 2 (moyen) or 3 (fort); nothing for every other name.
// The word of the game's language ("Computer", "Computadora") makes a computer seat as well; online,
// every language's word does, as the room judges its seats whatever each machine speaks.
std::optional<engine::Level> computerLevel(std::string_view name);
// Online play seats the computer by every language's word from now on (or, given false, by the
// game's own language again).
void seatComputersByEveryWord(bool everyWord);
// The level of `player`'s seat in this game; nothing for a person or a number that names no seat.
std::optional<engine::Level> seatLevel(const GameState& game, int player);
// Some seat of the game, among its players, is played by the computer.
bool hasComputerSeat(const GameState& game);
