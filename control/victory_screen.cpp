// The victory screen: the winner's name, then random lines until a second key.
#include "control/announcements.h"
#include "control/game.h"
#include "platform/key_commands.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/drawing.h"

void victoryScreen() {
    // A loaded game that leaves nobody to play ends without a winner; it names nobody.
    const PlayerName winnerName = PlayerNames::holds(game.winner) ? game.playerNames[game.winner] : PlayerName{};
    showVictory(winnerName);
    sayVictory();
    // Any key goes on, the keys that stand for the mouse too.
    const platform::KeyReadingScope anyKey(platform::KeyReading::AnyKey);
    while (!platform::keyWaiting()) {
    }
    platform::nextKey();
    platform::seedRandomFromClock();
    // At least one line: the second byte of an extended key ends this wait at once.
    do {
        platform::setDrawColour(platform::randomBelow(16));
        // The five numbers are drawn in this order.
        const int x1 = platform::randomBelow(650);
        const int y1 = platform::randomBelow(470);
        const int x2 = platform::randomBelow(static_cast<std::uint16_t>(platform::surfaceMaxX()));
        const int y2 = platform::randomBelow(static_cast<std::uint16_t>(platform::surfaceMaxY()));
        platform::drawLine(x1, y1, x2, y2);
    } while (!platform::keyWaiting());
    platform::nextKey();
}
