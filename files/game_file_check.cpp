// Reads a whole saved game as the loader does and keeps nothing of it but the verdict.
#include "files/game_file_check.h"

#include "files/game_file.h"
#include "files/game_file_fields.h"
#include "files/game_file_reader.h"
#include "platform/machine.h"

using namespace gamefile;

int savedGameFault(const FileName& fileName) {
    try {
        GameFileReader file(fileName);
        if (file.readText(HeaderMaxLength) != GameFileHeader) return 1;
        file.skipLine();
        const std::int16_t currentPlayer = readLineValue(file);
        const std::int16_t playerCount = readLineValue(file);
        require(file, isPlayerCount(playerCount));
        require(file, currentPlayer >= 1 && currentPlayer <= playerCount);
        for (int player = 1; player <= playerCount; ++player) {
            file.readText(NameMaxLength);
            file.skipLine();
        }
        BranchOwners owners{};
        ActiveFlags flags{};
        assignBranches(playerCount, owners, flags);
        require(file, readLineValue(file) == AwaitSelection);
        readFinishedPlayers(file, flags);
        const std::int16_t winner = readLineValue(file);
        require(file, winner >= 0 && winner <= playerCount);
        for (int number = 1; number <= HoleCount; ++number) readHole(file);
        file.close();
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
    return 0;
}
