// Start-up: the pace from the command line, the hole locator for scripted input, the surface.
#include <optional>

#include "control/advice.h"
#include "control/command_line.h"
#include "control/game.h"
#include "control/journal.h"
#include "control/keyboard_play.h"
#include "control/online_game.h"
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

void trizelleMain(int argc, char** argv) {
    // The program may run many times in one process (tests): every run starts from a zero record.
    game = GameState{};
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
    setAdvice(options.advice);
    askForOnlinePlay(options);
    openGraphics();
    // After the machine is set up for the run: its start forgets any keyboard play of an earlier one.
    startKeyboardPlay(options.keyboardPlay);
    playJoinedGameIfAsked();
    replayIfAsked(options.replayFile);
    for (;;) outerLoopPass();
}
