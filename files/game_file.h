// Game files: the CR LF text format of saved games and the template, its loader and its saver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rules/board.h"
#include "rules/game_state.h"

constexpr const char* TemplateFileName = "trizel2.ind";
constexpr const char* GameFileHeader = "*Ne pas modifier*";

// What the players see while a game loads, handed in by the caller, since game files know no
// screen: the player setup of a new game, run between the names and the board, and each hole
// as soon as its line has been read.
struct LoadScreen {
    std::function<void(BranchOwners& owners, std::int16_t& playerCount, ActiveFlags& flags, PlayerNames& names,
                       const RuleSet& rules)>
        setUpPlayers;
    std::function<void(const Board& board, std::int16_t hole)> showHole;
};

// Writes the game to the file; the branch owners are not written, a load derives them again. A
// game of other rules than the game's own says them on its first line.
void saveGame(const StoredGame& game, const FileName& fileName);

// Reads the file into the game. A new game (askPlayers) gets its players from the setup step;
// a saved one derives its owners from the stored count. The game keeps its rules (game.rules,
// those it was started with): a new game starts from a template of the game's own rules or of
// those, a saved game must be of those very rules, or the program ends with a report that says
// both.
void loadGame(StoredGame& game, const FileName& fileName, bool askPlayers, const LoadScreen& screen);

// The bytes saveGame writes for a game.
std::string gameFileText(const StoredGame& game);
// A name as the file holds it: a CR or a Ctrl-Z, which the format cannot carry, becomes a blank.
std::string savedName(const PlayerName& name);
