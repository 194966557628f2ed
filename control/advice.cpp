// A hint on request (--conseil): at a person's turn the middle button on the board asks the
// strongest level for a turn, whose start and end are marked; nothing is played.
#include "control/advice.h"

#include "control/computer_turn.h"
#include "control/game.h"
#include "platform/key_commands.h"
#include "platform/machine.h"
#include "screen/player_aids.h"

namespace {

bool adviceOn = false;
constexpr std::uint16_t MiddleButton = 4;

}  // namespace

void setAdvice(bool on) {
    adviceOn = on;
    platform::setHintKey(on);
}

bool adviseIfAsked() {
    if (!adviceOn || game.mouseButtons != MiddleButton || game.turnState != AwaitSelection) return false;
    const TurnPath path = thinkOfComputerTurn(engine::Level::Strong);
    if (path.empty()) return true;
    platform::mouseHide();
    markAdvice(game.board, path.start(), path.end());
    platform::mouseShow();
    return true;
}
