// The move list of the game being played, beside the picture when the player asked for it
// (--coups); off, nothing is shown and the window keeps its picture alone.
#pragma once

#include "rules/move_record.h"

void setMovePanel(bool on);
bool movePanelOn();
// Shows the list of the game's record as it stands, its last turn marked; hides it when off.
void showGameMoves(const MoveRecord& record);
