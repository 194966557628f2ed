// Reads a saved game or the template into the game record, runs the player setup of a new game
// in the middle of the read, and draws each hole's outline as its line is read.
#include <cstdint>

#include "files/game_file.h"
#include "files/game_file_fields.h"
#include "files/game_file_reader.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/player_setup_dialog.h"

using namespace gamefile;

void loadGame(Board& board, const FileName& fileName, std::int16_t& currentPlayer, TurnState& turnState,
              std::int16_t& playerCount, ActiveFlags& flags, std::int16_t& winner, BranchOwners& owners,
              bool askPlayers, PlayerNames& names) {
    GameFileReader file(fileName);
    platform::setDrawColour(White);

    if (file.readText(HeaderMaxLength) != GameFileHeader) {
        platform::closeSurface();
        platform::endProgram(1);
    }
    file.skipLine();

    currentPlayer = readLineValue(file);
    playerCount = readLineValue(file);
    // Checked before any name is read or any dialog opens, since the count says how many lines follow.
    require(file, isPlayerCount(playerCount));
    require(file, currentPlayer >= 1 && currentPlayer <= (askPlayers ? SmallestGame : playerCount));

    for (int player = 1; player <= playerCount; ++player) {
        names[player] = file.readText(NameMaxLength);
        file.skipLine();
    }

    if (askPlayers)
        playerSetupDialog(owners, playerCount, flags, names);
    else
        assignBranches(playerCount, owners, flags);
    platform::clearSurface();

    // The turn controller offers saving only while it waits for a selection.
    turnState = readLineValue(file);
    require(file, turnState == AwaitSelection);

    readFinishedPlayers(file, flags);

    winner = readLineValue(file);
    require(file, winner >= 0 && winner <= playerCount);

    for (int number = 1; number <= HoleCount; ++number) {
        board[number] = readHole(file);
        drawHoleOutline(board, static_cast<std::int16_t>(number));
    }
    file.close();
}
