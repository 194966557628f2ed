// Reads a whole saved game as the loader does, without drawing: for its verdict, or for the game.
#include "files/game_file_check.h"

#include "files/game_file.h"
#include "files/game_file_fields.h"
#include "files/game_file_header.h"
#include "files/game_file_reader.h"
#include "platform/machine.h"

using namespace gamefile;

// The fault check is the quiet read into a game that is then dropped, so both functions give the
// same verdict. Fields are read in file order, since each read starts where the last one stopped.
// A refused value ends the read with a ProgramEnd, which is caught here and turned into its
// status.
int savedGameFault(const FileName& fileName) {
    StoredGame read;
    return readGameQuietly(fileName, read);
}

int readGameQuietly(const FileName& fileName, StoredGame& into) {
    try {
        GameFileReader file(fileName);
        const std::optional<RuleSet> rules = headerRules(file.readText(HeaderMaxLength));
        if (!rules) return 1;
        into.rules = *rules;
        file.skipLine();
        into.currentPlayer = readLineValue(file);
        into.playerCount = readLineValue(file);
        require(file, isPlayerCount(into.playerCount));
        require(file, into.currentPlayer >= 1 && into.currentPlayer <= into.playerCount);
        for (int player = 1; player <= into.playerCount; ++player) {
            into.playerNames[player] = file.readText(NameMaxLength);
            file.skipLine();
        }
        // Needs the count and rules read above, and comes before readFinishedPlayers, which clears
        // flags in the set filled here.
        assignBranches(into.playerCount, into.branchOwners, into.activeFlags, into.rules);
        into.turnState = readLineValue(file);
        require(file, into.turnState == AwaitSelection);
        readFinishedPlayers(file, into.activeFlags);
        into.winner = readLineValue(file);
        require(file, into.winner >= 0 && into.winner <= into.playerCount);
        for (int number = 1; number <= HoleCount; ++number) into.board[number] = readHole(file);
        file.close();
    } catch (const platform::ProgramEnd& end) {
        // `into` may be half filled by now, so it counts only when 0 is returned.
        return end.status;
    }
    return 0;
}
