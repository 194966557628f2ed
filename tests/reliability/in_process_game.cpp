// The whole game, the loader and the saver run in-process on the headless machine.
#include "in_process_game.h"

#include <functional>
#include <sstream>
#include <vector>

#include "control/game.h"
#include "files/game_file.h"
#include "platform/headless/headless.h"

namespace reliability {

namespace {

// Runs the game, the loader and the saver as plain calls inside a headless run, whose result
// becomes the status. playGame and playGrowing share this function, which clears the global
// `game`, builds the arguments and copies the record out afterwards; they differ only in how the
// script reaches the machine. loadFile and saveState leave `game` alone and load a script before
// the run, an empty one where no input is wanted. storedDifferences can then compare a record with
// its reloaded copy.
Outcome playFromStart(const std::string& pace, const std::function<int(const std::function<void()>&)>& run) {
    game = GameState{};
    std::vector<std::string> words{"trizelle"};
    if (!pace.empty()) words.push_back(pace);
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, so nothing may be added to it from here on:
    // growth would move the strings.
    for (std::string& word : words) argv.push_back(word.data());
    // The closing null is not counted: the program is given words.size(), 1 or 2.
    argv.push_back(nullptr);
    Outcome outcome;
    outcome.status = run([&] { trizelleMain(static_cast<int>(words.size()), argv.data()); });
    outcome.state = game;
    return outcome;
}

}  // namespace

Outcome playGame(const std::string& script, const std::string& pace) {
    return playFromStart(pace, [&](const std::function<void()>& body) { return headless::runScript(script, body); });
}

Outcome playGrowing(const std::string& pace, const std::function<std::string()>& more) {
    return playFromStart(pace, [&](const std::function<void()>& body) { return headless::runGrowing("", body, more); });
}

Outcome loadFile(const std::string& name, bool askPlayers, const std::string& script) {
    Outcome outcome;
    // The loader writes straight into the outcome, so whatever it had filled in is kept even if
    // the program ends midway.
    GameState& g = outcome.state;
    headless::loadScript(script);
    outcome.status = headless::run([&] {
        loadGame(g, FileName(name), askPlayers, GameLoadScreen);
    });
    return outcome;
}

Outcome loadSaved(const std::string& name) { return loadFile(name, false, ""); }

int saveState(const GameState& s, const std::string& name) {
    headless::loadScript("");
    return headless::run([&] {
        saveGame(s, FileName(name));
    });
}

std::string storableName(const PlayerName& name) {
    std::string text = name.str();
    for (char& c : text)
        if (c == '\r' || c == '\x1a') c = ' ';
    return text;
}

std::string storedDifferences(const GameState& expected, const GameState& actual) {
    std::ostringstream out;
    auto field = [&](const char* name, long e, long a) {
        // The actual value comes first: an expected 0 and an actual 2 for the winner give "winner
        // 2 instead of 0; ".
        if (e != a) out << name << " " << a << " instead of " << e << "; ";
    };
    field("currentPlayer", expected.currentPlayer, actual.currentPlayer);
    field("playerCount", expected.playerCount, actual.playerCount);
    field("turnState", expected.turnState, actual.turnState);
    field("winner", expected.winner, actual.winner);
    for (int i = 1; i <= MaxPlayers; ++i) field("ActiveFlags entry", expected.activeFlags[i], actual.activeFlags[i]);
    for (int i = 1; i <= BranchCount; ++i) field("BranchOwners entry", expected.branchOwners[i], actual.branchOwners[i]);
    // Names beyond the player count are not compared, and the second bound keeps a wrong count
    // from running past the last slot.
    for (int i = 1; i <= expected.playerCount && i <= MaxPlayers; ++i) {
        // Only the expected name is converted, since the actual one has already been through a
        // file; a name with a CR thus matches the same name with a blank there.
        if (!(PlayerName(storableName(expected.playerNames[i])) == actual.playerNames[i]))
            out << "name " << i << " \"" << actual.playerNames[i].str() << "\" instead of \""
                << expected.playerNames[i].str() << "\"; ";
    }
    for (int h = 1; h <= HoleCount; ++h) {
        if (!(expected.board[h] == actual.board[h])) out << "hole " << h << " differs; ";
    }
    return out.str();
}

}  // namespace reliability
