// The move list of the game being played, made from its record and handed to the machine's side list.
#include "control/move_panel.h"

#include <string>
#include <vector>

#include "control/game.h"
#include "control/move_list.h"
#include "platform/code_page_437.h"
#include "platform/side_list.h"

namespace {

bool panelOn = false;

}  // namespace

void setMovePanel(bool on) { panelOn = on; }

bool movePanelOn() { return panelOn; }

void showGameMoves(const MoveRecord& record) {
    if (!panelOn) {
        if (platform::sideList().shown) platform::hideSideList();
        return;
    }
    std::vector<std::string> names;
    for (int seat = 1; seat <= game.playerCount && seat <= MaxPlayers; ++seat)
        names.push_back(platform::codePage437Text(game.playerNames[seat]));
    const std::vector<MoveListLine> lines = moveListLines(standingTurns(record, names));
    std::vector<std::string> texts;
    for (const MoveListLine& line : lines) texts.push_back(line.text);
    platform::showSideList(std::move(texts), markedLine(lines, record.turns().size()));
}
