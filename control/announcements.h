// What a screen reader hears of the game: whose turn it is, each click's outcome, the winner.
#pragma once

#include <cstdint>

#include "rules/board_click.h"

void sayTurn();
// The outcome of a click on `hole` by the current player, said as the board shows it.
void sayOutcome(const ClickOutcome& outcome, std::int16_t hole);
void sayVictory();
// The hole under the keyboard's cursor and whose piece stands in it.
void sayCursor(std::int16_t hole);
