// The six commands of the menu panel during a game.
#include "control/game.h"
#include "files/game_file.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "rules/board.h"
#include "screen/about_box.h"
#include "screen/drawing.h"
#include "screen/file_name_dialog.h"
#include "screen/layout.h"

namespace {

void loadIntoGame() {
    loadGame(game.board, game.fileName, game.currentPlayer, game.turnState, game.playerCount, game.activeFlags,
             game.winner, game.branchOwners, game.askPlayers, game.playerNames);
}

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
    game.turnStartHole = NoHole;
    game.fileName = std::string_view(TemplateFileName);
    platform::mouseHide();
    pressButton(1);
    erasePlayerName(game.playerNames, game.currentPlayer);
    game.askPlayers = true;
    loadIntoGame();
    drawMenu();
    showPlayerName(game.playerNames, game.currentPlayer);
    drawPieces(game.board);
    releaseButton(1);
    platform::mouseShow();
    return true;
}

// Only at the start of a turn, so that every saved game holds AwaitSelection.
bool saveCommand() {
    if (game.turnState != AwaitSelection) return false;
    platform::mouseHide();
    pressButton(2);
    askFileName(false);
    if (!game.dialogCancelled)
        saveGame(game.board, game.fileName, game.currentPlayer, game.turnState, game.playerCount, game.activeFlags,
                 game.winner, game.playerNames);
    releaseButton(2);
    platform::pauseMs(static_cast<std::uint16_t>(game.pace));
    platform::mouseShow();
    return false;
}

bool loadCommand() {
    platform::mouseHide();
    pressButton(3);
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
    releaseButton(3);
    platform::pauseMs(static_cast<std::uint16_t>(game.pace));
    platform::mouseShow();
    return loaded;
}

// Takes back the last completed move, or puts an abandoned chain's piece back where it was picked up.
bool undoCommand() {
    platform::mouseHide();
    if (game.turnState == AwaitSelection && isHoleNumber(game.turnStartHole)) {
        erasePlayerName(game.playerNames, game.currentPlayer);
        game.currentPlayer = game.previousPlayer;
        showPlayerName(game.playerNames, game.currentPlayer);
        movePiece(game.board, game.pieceHole, game.turnStartHole);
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
    pressButton(5);
    aboutBox();
    releaseButton(5);
    dialog.restore();
    platform::mouseShow();
    return false;
}

}  // namespace

bool runMenuCommand(int k) {
    switch (k) {
        case 1: return newGame();
        case 2: return saveCommand();
        case 3: return loadCommand();
        case 4: return undoCommand();
        case 5: return aboutCommand();
        case 6:
            platform::closeSurface();
            platform::endProgram(1);
        default: return false;
    }
}
