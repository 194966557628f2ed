// The current player's name and the victory line at the top right of the screen.
#include <string>

#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/texts.h"

namespace {

void writeName(const PlayerNames& names, std::int16_t player, int colour) {
    if (!PlayerNames::holds(player)) return;
    platform::setDrawColour(colour);
    platform::drawText(NameLineX, NameLineY, names[player]);
}

}  // namespace

void showPlayerName(const PlayerNames& names, std::int16_t player) { writeName(names, player, White); }

// Erasing only works with the very text that was written.
void erasePlayerName(const PlayerNames& names, std::int16_t player) { writeName(names, player, Black); }

void showVictory(const PlayerName& name) {
    platform::setDrawColour(White);
    platform::drawText(VictoryLineX, VictoryLineY, std::string(text(Text::VictoryOf)) + name.str());
}
