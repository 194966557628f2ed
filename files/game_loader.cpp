// Reads a saved game or the template into the game record, has the players of a new game set up
// in the middle of the read, and has each hole shown as its line is read.
#include <cstdint>

#include "files/game_file.h"
#include "files/game_file_reader.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

constexpr std::size_t HeaderMaxLength = 255;
constexpr std::size_t NameMaxLength = PlayerName::maxLength;
// The player setup dialog offers at least two players, so a new game's file must start with a
// player who exists in every game.
constexpr std::int16_t SmallestGame = 2;
// A square of 15 x 15 pixels must lie on the screen, so that nothing is drawn outside it.
constexpr int HoleSquare = 15;
// The colour a load leaves set, the outlines' own.
constexpr int White = 15;

bool isPlayerCount(int count) { return count == 2 || count == 3 || count == 4 || count == 6; }

bool isOccupant(int occupant) { return occupant == EmptyHole || (occupant >= 1 && occupant <= BranchCount); }

bool squareOnScreen(int x, int y) {
    return x >= 0 && x <= platform::SurfaceWidth - HoleSquare && y >= 0 && y <= platform::SurfaceHeight - HoleSquare;
}

int activeCount(const ActiveFlags& flags) {
    int count = 0;
    for (std::uint8_t flag : flags) count += flag != 0;
    return count;
}

// A value outside the format could later index past the names, the flags or the board.
void require(GameFileReader& file, bool valueFits) {
    if (!valueFits) file.reject();
}

std::int16_t readLineValue(GameFileReader& file) {
    const std::int16_t value = file.readInteger();
    file.skipLine();
    return value;
}

void readFinishedPlayers(GameFileReader& file, ActiveFlags& flags) {
    const std::int16_t count = file.readInteger();
    require(file, count >= 0 && count <= MaxPlayers);
    for (int i = 0; i < count; ++i) {
        const std::int16_t player = file.readInteger();
        require(file, ActiveFlags::holds(player));
        flags[player] = 0;
    }
    file.skipLine();
    // One player alone cannot take turns: the game would be over before it starts.
    require(file, activeCount(flags) >= 2);
}

Hole readHole(GameFileReader& file) {
    Hole hole;
    hole.x = file.readInteger();
    hole.y = file.readInteger();
    hole.upRight = file.readInteger();
    hole.upLeft = file.readInteger();
    hole.right = file.readInteger();
    hole.left = file.readInteger();
    hole.downRight = file.readInteger();
    hole.downLeft = file.readInteger();
    hole.occupant = file.readInteger();
    // Links may hold anything: the move rule compares them with hole numbers and never follows
    // one blindly. The occupant indexes the owners and the position places pixels.
    require(file, isOccupant(hole.occupant));
    require(file, squareOnScreen(hole.x, hole.y));
    file.skipLine();
    return hole;
}

}  // namespace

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
