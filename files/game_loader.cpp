// Reads a saved game or the template into the game record, has the players of a new game set up
// in the middle of the read, and has each hole shown as its line is read.
#include <cstdint>

#include "files/file_error.h"
#include "files/game_file.h"
#include "files/game_file_fields.h"
#include "files/game_file_header.h"
#include "files/game_file_reader.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

// The colour a load leaves set, the outlines' own.
constexpr int White = 15;

}  // namespace

using namespace gamefile;

void loadGame(StoredGame& game, const FileName& fileName, bool askPlayers, const LoadScreen& screen) {
    GameFileReader file(fileName);
    platform::setDrawColour(White);

    const std::optional<RuleSet> fileRules = headerRules(file.readText(HeaderMaxLength));
    if (!fileRules) {
        platform::closeSurface();
        platform::endProgram(1);
    }
    // Never a game under other rules than it was played by: the players are told, not misled.
    if (*fileRules != game.rules && !(askPlayers && *fileRules == DefaultRules))
        reportOtherRules(fileName, *fileRules, game.rules);
    file.skipLine();

    game.currentPlayer = readLineValue(file);
    game.playerCount = readLineValue(file);
    // Checked before any name is read or any dialog opens, since the count says how many lines follow.
    require(file, isPlayerCount(game.playerCount));
    require(file, game.currentPlayer >= 1 && game.currentPlayer <= (askPlayers ? SmallestGame : game.playerCount));

    for (int player = 1; player <= game.playerCount; ++player) {
        game.playerNames[player] = file.readText(NameMaxLength);
        file.skipLine();
    }

    if (askPlayers)
        screen.setUpPlayers(game.branchOwners, game.playerCount, game.activeFlags, game.playerNames, game.rules);
    else
        assignBranches(game.playerCount, game.branchOwners, game.activeFlags, game.rules);
    platform::clearSurface();

    // The turn controller offers saving only while it waits for a selection.
    game.turnState = readLineValue(file);
    require(file, game.turnState == AwaitSelection);

    readFinishedPlayers(file, game.activeFlags);

    game.winner = readLineValue(file);
    require(file, game.winner >= 0 && game.winner <= game.playerCount);

    for (int number = 1; number <= HoleCount; ++number) {
        game.board[number] = readHole(file);
        screen.showHole(game.board, static_cast<std::int16_t>(number));
    }
    file.close();
    // A new game of one branch a player leaves the other branches' pieces out of it.
    if (askPlayers) clearUnplayedBranches(game.board, game.branchOwners, game.playerCount, game.rules);
}
