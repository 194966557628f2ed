// Reads the values of a game file and refuses those the game cannot hold.
#include "files/game_file_fields.h"

#include "platform/surface.h"

namespace gamefile {

namespace {

// A square of 15 x 15 pixels must lie on the screen, so that nothing is drawn outside it.
constexpr int HoleSquare = 15;

bool isOccupant(int occupant) { return occupant == EmptyHole || (occupant >= 1 && occupant <= BranchCount); }

bool squareOnScreen(int x, int y) {
    return x >= 0 && x <= platform::SurfaceWidth - HoleSquare && y >= 0 && y <= platform::SurfaceHeight - HoleSquare;
}

int activeCount(const ActiveFlags& flags) {
    int count = 0;
    for (std::uint8_t flag : flags) count += flag != 0;
    return count;
}

}  // namespace

bool isPlayerCount(int count) { return count == 2 || count == 3 || count == 4 || count == 6; }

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

}  // namespace gamefile
