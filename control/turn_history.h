// The take-back of a game with computer seats: where each person's turns began, in memory only.
#pragma once

// A new game or a load starts with nothing to take back.
void forgetTurnHistory();
// Called as a person's turn begins: remembers the board and the turn as they stand.
void rememberTurnStart();
// Goes back to the start of the current person's previous turn, or, while a computer is to move,
// to the start of the last person's turn; redraws the board and the name line. False when
// nothing is remembered that far back.
bool takeBackTurns();
