// The game a page keeps for its next visit, handed to the keeper and taken back from it.
#include "control/kept_game.h"

#include <optional>

#include "control/game.h"
#include "control/program_room.h"
#include "files/game_file.h"

namespace {

GameKeeper keeper;
// The name of the kept game being loaded, until it is.
std::optional<FileName> takenName;

}  // namespace

void setGameKeeper(const GameKeeper& chosen) { keeper = chosen; }

void keepCompletedTurn() {
    if (keeper.keep == nullptr || onlineRoom() != nullptr) return;
    if (game.gameOver) {
        keeper.keep({}, game.fileName);
        return;
    }
    keeper.keep(gameFileText(game), game.fileName);
}

bool takeKeptGame() {
    FileName file;
    FileName name;
    if (keeper.take == nullptr || !keeper.take(file, name)) return false;
    game.fileName = file;
    game.askPlayers = false;
    takenName = name;
    return true;
}

void forgetTakenGame() { takenName.reset(); }

// The game loaded: kept again as it now stands, which tells the keeper its loader took it.
void settleKeptGameName() {
    if (!takenName) return;
    game.fileName = *takenName;
    takenName.reset();
    if (keeper.keep != nullptr) keeper.keep(gameFileText(game), game.fileName);
}
