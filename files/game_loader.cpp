// Reads a saved game or the template into the game record, has the players of a new game set up
// in the middle of the read, and has each hole shown as its line is read.
#include <cstdint>

#include "files/game_file.h"
#include "files/game_file_fields.h"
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

    if (file.readText(HeaderMaxLength) != GameFileHeader) {
        platform::closeSurface();
        platform::endProgram(1);
    }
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
        screen.setUpPlayers(game.branchOwners, game.playerCount, game.activeFlags, game.playerNames);
    else
        assignBranches(game.playerCount, game.branchOwners, game.activeFlags);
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
}
