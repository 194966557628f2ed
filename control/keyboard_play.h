// Playing without a mouse: what each command key does where the game stands.
#pragma once

#include "rules/board.h"

// Switches keyboard play on for this run (--clavier); in each game the cursor starts from the
// centre hole.
void startKeyboardPlay(bool on);

// Marks the time the board is on the screen and its holes take the keyboard's clicks.
class BoardKeysScope {
public:
    BoardKeysScope();
    ~BoardKeysScope();
    BoardKeysScope(const BoardKeysScope&) = delete;
    BoardKeysScope& operator=(const BoardKeysScope&) = delete;
};

// The hole the keyboard's cursor is on; the arrow keys move it one hole along the board's lines:
// left and right along the rows, up to the upper right neighbour and down to the lower left one,
// so that up and then down come back. It stays where no hole lies that way.
enum class KeyDirection { UpRight, DownLeft, Left, Right };
std::int16_t keyCursorHole();
// The hole nearest the middle of the board.
std::int16_t centreHole(const Board& board);
std::int16_t keyCursorStep(const Board& board, std::int16_t from, KeyDirection direction);
