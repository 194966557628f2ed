// Which seats the computer plays: a player named "Ordinateur" or a translation of it, with or
// without a level digit.
#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "rules/game_state.h"

// The level of a seat whose name, as typed, is "Ordinateur" in any mix of cases, alone (fort) or
// followed by one blank and 1 (débutant), 2 (moyen) or 3 (fort); nothing for every other name.
// Its translations ("Computer", "Computadora") make a computer seat as well, whatever the language
// of the game: a name that is none of them is a person's.
std::optional<engine::Level> computerLevel(std::string_view name);
// The level of `player`'s seat in this game; nothing for a person or a number that names no seat.
std::optional<engine::Level> seatLevel(const GameState& game, int player);
// Some seat of the game, among its players, is played by the computer.
bool hasComputerSeat(const GameState& game);
