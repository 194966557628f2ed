// Shared helpers of the game file tests: sample games, files written by hand, and loads and saves
// run on the scripted machine with their report line caught.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_file.h"
#include "rules/board.h"
#include "rules/game_state.h"
#include "tests/support/scratch_folder.h"

namespace filestest {

// What the game shows while it loads: the player setup dialog and the hole outlines.
extern const LoadScreen ShownLoad;

// Hole n stands on a grid of 12 columns and 11 rows, clear of its neighbours' rings; its links
// hold every kind of value a file may carry, and its occupant is the branch of its zone.
Board sampleBoard();
// A game of `playerCount` players in which nobody has finished, with names "Joueur A", ...,
// player 1 to move, waiting for a selection.
StoredGame sampleGame(std::int16_t playerCount);

// A hole line as the format writes it, without its line end.
std::string holeLine(const Hole& hole);
// The lines of a file holding `game`, without line ends, made independently of the saver.
std::vector<std::string> fileLines(const StoredGame& game);
// The lines joined, each ended with CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// Line numbers (0-based) in fileLines of a game of n players.
inline int turnLine(int n) { return 3 + n; }
inline int listLine(int n) { return 4 + n; }
inline int winnerLine(int n) { return 5 + n; }
inline int holeLineIndex(int n, int hole) { return 5 + n + hole; }

// A fresh directory, removed with everything in it at the end.
class TempDir : public testsupport::ScratchFolder {
public:
    TempDir() : testsupport::ScratchFolder("files") {}
    std::string operator/(std::string_view name) const { return (path() / name).string(); }
    // The names of the directory's entries, sorted.
    std::vector<std::string> entries() const;
};

using testsupport::readFile;
using testsupport::writeFile;

struct Outcome {
    int status = -1;
    std::string output;  // what went to standard output
    std::string file;    // the name the game file was read or written under
};

// Loads `name` into `game` on a fresh scripted machine with its surface open.
Outcome load(const std::string& name, GameState& game, bool askPlayers = false, std::string_view script = "");
Outcome save(const StoredGame& game, const std::string& name);
// Writes the lines as a game file in a scratch folder of its own and loads it like `load`.
Outcome loadLines(const std::vector<std::string>& lines, GameState& game, bool askPlayers = false,
                  std::string_view script = "");

// The report line the game prints for an input or output error.
std::string reportLine(int errorNumber, std::string_view name);

// Whether the game in the record is the saved game, field by field (names 1..playerCount).
void expectLoaded(const GameState& loaded, const StoredGame& saved);

}  // namespace filestest
