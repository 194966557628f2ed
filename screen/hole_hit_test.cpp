// Which hole lies under the mouse.
#include "platform/machine.h"
#include "screen/drawing.h"

void mouseRead(GameState& game) {
    const platform::MouseReading reading = platform::mouseRead();
    game.mouseX = reading.x;
    game.mouseY = reading.y;
    game.mouseButtons = reading.buttons;
}

// Hit boxes of neighbouring holes overlap; the lowest number wins. The comparisons are made
// in int so that a hole at x = 0 still has the lower bound -1.
std::int16_t holeAt(GameState& game) {
    mouseRead(game);
    const int mx = game.mouseX;
    const int my = game.mouseY;
    for (std::int16_t i = 1; i <= HoleCount; ++i) {
        const Hole& h = game.board[i];
        if (h.x - 1 <= mx && mx <= h.x + 15 && h.y - 1 <= my && my <= h.y + 15) return i;
    }
    return 0;
}
