// Which hole lies under a mouse position, and the mouse reading that the game keeps.
#include "platform/machine.h"
#include "screen/drawing.h"
#include "screen/layout.h"

void readMouseIntoGame(GameState& game) {
    const platform::MouseReading reading = platform::mouseRead();
    game.mouseX = reading.x;
    game.mouseY = reading.y;
    game.mouseButtons = reading.buttons;
}

// Hit boxes of neighbouring holes overlap; the lowest number wins. A box is one pixel wider
// than the square on every side.
std::int16_t holeAt(const Board& board, int x, int y) {
    for (std::int16_t i = 1; i <= HoleCount; ++i) {
        const Hole& h = board[i];
        if (contains({h.x - 1, h.y - 1, h.x + 15, h.y + 15}, x, y)) return i;
    }
    return 0;
}
