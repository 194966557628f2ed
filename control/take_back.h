// "Annuler" after a completed move: the game goes back along its move record.
#pragma once

// The game's own take-back of the last completed move: its player moves again, the board as it
// stood before; the finish flags, the winner and the previous player stay as the move left them.
void takeBackLastMove();
// The take-back of a game with computer seats: back to the start of the current person's previous
// turn, or, while a computer is to move, to the start of the last person's turn; redraws the board
// and the name line. False when no such turn stands.
bool takeBackTurns();
