// Start-up: everything of an earlier run forgotten, the pace from the command line, the hole
// locator for scripted input, the surface.
#include <optional>

#include "control/advice.h"
#include "control/move_panel.h"
#include "control/command_line.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/journal.h"
#include "control/kept_game.h"
#include "control/keyboard_play.h"
#include "control/online_game.h"
#include "control/program_room.h"
#include "control/replay.h"
#include "platform/hole_locator.h"
#include "platform/machine.h"
#include "platform/surface.h"

void openGraphics() {
    if (platform::openSurface() != 0) {
        platform::closeSurface();
        platform::endProgram(1);
    }
}

namespace {

// The program may run many times in one process (the tests run it so): every run starts as the
// first one did. The game's own state is forgotten here; the run's options below set the aids,
// the keyboard play and the online play afresh; the machine forgets its own (the picture, the
// keys, the mouse, the lines said) as each run begins. What was installed before the first run
// stays: the room opener, the request check, the game keeper, the machine's speaker.
void forgetEarlierRun() {
    game = GameState{};
    forgetGameRecord();
    forgetTurnPath();
    forgetTakenGame();
    setOnlineRoom(nullptr);
}

}  // namespace

void trizelleMain(int argc, char** argv) {
    forgetEarlierRun();
    platform::setHoleLocator([](int hole) -> std::optional<platform::Point> {
        if (!isHoleNumber(hole)) return std::nullopt;
        return platform::Point{game.board[hole].x, game.board[hole].y};
    });
    const CommandLineOptions options = readCommandLine(argc, argv).options;
    game.pace = options.pace;
    game.rules = options.rules;
    setLanguage(options.language);
    setPlayerAids(options.aids);
    setJournal(options.journal);
    setMovePanel(options.movePanel);
    watchGameRecord(showGameMoves);
    askForOnlinePlay(options);
    openGraphics();
    // After the machine is set up for the run: its start forgets any keyboard play (and hint key)
    // of an earlier one.
    startKeyboardPlay(options.keyboardPlay);
    setAdvice(options.advice);
    playJoinedGameIfAsked();
    replayIfAsked(options.replayFile);
    for (;;) outerLoopPass();
}
