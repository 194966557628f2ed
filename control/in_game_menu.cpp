// The six commands of the menu panel during a game.
#include "control/computer_seat.h"
#include "control/game.h"
#include "control/online_game.h"
#include "control/program_room.h"
#include "control/take_back.h"
#include "files/game_file.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "rules/board.h"
#include "screen/about_box.h"
#include "screen/drawing.h"
#include "screen/file_name_dialog.h"
#include "screen/layout.h"

namespace {

// The dialog returns with the cursor shown; it is hidden again before the area is put back.
void askFileName(bool load) {
    SavedArea dialog(DialogArea);
    game.loadMode = load;
    fileNameDialog(game.fileName, game.loadMode, game.dialogCancelled);
    platform::mouseHide();
    dialog.restore();
}

// Abandons the game in progress without a question.
bool newGame() {
    if (!leaveRoomIfAgreed()) return false;
    game.turnStartHole = NoHole;
    game.fileName = std::string_view(TemplateFileName);
    platform::mouseHide();
    pressButton(MenuButton::NouvellePartie);
    erasePlayerName(game.playerNames, game.currentPlayer);
    game.askPlayers = true;
    loadIntoGame();
    hostRoomIfAsked();
    drawMenu();
    showPlayerName(game.playerNames, game.currentPlayer);
    drawPieces(game.board);
    releaseButton(MenuButton::NouvellePartie);
    platform::mouseShow();
    return true;
}

// Only at the start of a turn, so that every saved game holds AwaitSelection.
bool saveCommand() {
    if (game.turnState != AwaitSelection) return false;
    platform::mouseHide();
    pressButton(MenuButton::Sauvegarder);
    askFileName(false);
    if (!game.dialogCancelled) saveGame(game, game.fileName);
    releaseButton(MenuButton::Sauvegarder);
    platform::pauseMs(static_cast<std::uint16_t>(game.pace));
    platform::mouseShow();
    return false;
}

bool loadCommand() {
    if (!leaveRoomIfAgreed()) return false;
    platform::mouseHide();
    pressButton(MenuButton::Charger);
    askFileName(true);
    const bool loaded = !game.dialogCancelled;
    if (loaded) {
        game.turnStartHole = NoHole;
        erasePlayerName(game.playerNames, game.currentPlayer);
        game.askPlayers = false;
        loadIntoGame();
        drawMenu();
        showPlayerName(game.playerNames, game.currentPlayer);
        drawPieces(game.board);
    }
    releaseButton(MenuButton::Charger);
    platform::pauseMs(static_cast<std::uint16_t>(game.pace));
    platform::mouseShow();
    return loaded;
}

// Takes back the last completed move, or puts an abandoned chain's piece back where it was picked up.
bool undoCommand() {
    // Online the move is everyone's: the others are asked. A chain not yet sent is this machine's own.
    if (onlineRoom() != nullptr && game.turnState != InJumpChain) {
        askOthersToTakeBack();
        return remoteTurnNow();
    }
    // Against the computer a person takes back a whole round, the computers' replies with it.
    if (hasComputerSeat(game) && game.turnState != InJumpChain) {
        takeBackTurns();
        return false;
    }
    platform::mouseHide();
    if (game.turnState == AwaitSelection && isHoleNumber(game.turnStartHole)) {
        erasePlayerName(game.playerNames, game.currentPlayer);
        takeBackLastMove();
        showPlayerName(game.playerNames, game.currentPlayer);
        game.turnStartHole = NoHole;
        drawPieces(game.board);
    } else if (game.turnState == InJumpChain) {
        game.turnState = AwaitSelection;
        movePiece(game.board, game.pieceHole, game.turnStartHole);
        eraseSelectionRing(game.board, game.pieceHole);
        game.turnStartHole = NoHole;
        drawPieces(game.board);
    }
    platform::mouseShow();
    return false;
}

bool aboutCommand() {
    platform::mouseHide();
    SavedArea dialog(DialogArea);
    pressButton(MenuButton::About);
    aboutBox();
    releaseButton(MenuButton::About);
    dialog.restore();
    platform::mouseShow();
    return false;
}

}  // namespace

bool runMenuCommand(MenuButton button) {
    switch (button) {
        case MenuButton::NouvellePartie: return newGame();
        case MenuButton::Sauvegarder: return saveCommand();
        case MenuButton::Charger: return loadCommand();
        case MenuButton::Annuler: return undoCommand();
        case MenuButton::About: return aboutCommand();
        case MenuButton::Quitter:
            platform::closeSurface();
            platform::endProgram(1);
    }
    return false;
}
