// The outer loop: main menu, game start, the game, the victory screen, and round again.
#include "control/game.h"
#include "control/game_record.h"
#include "control/kept_game.h"
#include "control/online_game.h"
#include "files/game_file.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/about_box.h"
#include "screen/drawing.h"
#include "screen/file_name_dialog.h"
#include "screen/layout.h"

namespace {

// "Charger" at the main menu: true when a name was confirmed and the game is to start.
bool chooseSavedGame() {
    pressButton(MenuButton::Charger);
    game.loadMode = true;
    platform::mouseHide();
    fileNameDialog(game.fileName, game.loadMode, game.dialogCancelled);
    const bool start = !game.dialogCancelled;
    if (start) game.askPlayers = false;
    // Nothing but the background lies under the dialog here, so nothing was saved to put back.
    platform::mouseHide();
    releaseButton(MenuButton::Charger);
    clearDialogArea();
    platform::mouseShow();
    return start;
}

void showAbout() {
    pressButton(MenuButton::About);
    aboutBox();
    releaseButton(MenuButton::About);
    clearDialogArea();
    platform::mouseShow();
}

}  // namespace

void mainMenu() {
    for (;;) {
        if (takeKeptGame()) return;
        readMouseIntoGame(game);
        // Only the left button alone counts here; the in-game menu takes any button.
        if (game.mouseButtons != 1) continue;
        const std::optional<MenuButton> button = menuButtonAt(game.mouseX, game.mouseY);
        if (button == MenuButton::NouvellePartie) {
            pressButton(MenuButton::NouvellePartie);
            game.fileName = std::string_view(TemplateFileName);
            game.askPlayers = true;
            return;
        }
        if (button == MenuButton::Charger) {
            if (chooseSavedGame()) return;
        } else if (button == MenuButton::About) {
            showAbout();
        } else if (button == MenuButton::Quitter) {
            platform::closeSurface();
            platform::endProgram(1);
        }
    }
}

void startGame() {
    game.turnStartHole = NoHole;
    platform::mouseHide();
    // The loader clears the whole screen; the panel (with its pressed button) comes back from here.
    SavedArea menu(MenuArea);
    const bool newGame = game.askPlayers;
    loadIntoGame();
    settleKeptGameName();
    if (newGame) hostRoomIfAsked();
    menu.restore();
    game.previousPlayer = game.currentPlayer;
    game.gameOver = false;
    // Once the game begins as it is played: not over, whatever the game before it left.
    startGameRecord();
    drawPieces(game.board);
    releaseButton(MenuButton::NouvellePartie);
}

void outerLoopPass() {
    platform::clearSurface();
    drawMenu();
    for (PlayerName& name : game.playerNames) name = std::string_view("??");
    platform::mouseReset();
    platform::mouseShow();
    mainMenu();
    startGame();
    gameLoop();
    victoryScreen();
    leaveRoomAfterGame();
}
