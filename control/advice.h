// A hint on request (--conseil): at a person's turn the middle button on the board asks the
// strongest level for a turn, whose start and end are marked; nothing is played.
#pragma once

// Switched on by --conseil for the whole run, with its key, F7, which presses the middle button on
// the board and never reaches the key queue; off, the middle button does on the board what it
// always did: nothing, and F7 is a key like any other.
void setAdvice(bool on);

// The press being read asks for a hint: the advice is on, the middle button alone is pressed,
// and the turn waits for a piece to be picked up. The hint is then marked; true when it was asked.
bool adviseIfAsked();
