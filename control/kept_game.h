// The game a page keeps for its next visit: handed, after every completed turn, to a keeper the
// web version sets (the desktop and the headless game set none and keep nothing), and taken up
// again at the main menu when the person asks for it.
#pragma once

#include <string_view>

#include "rules/game_state.h"

struct GameKeeper {
    // The game as its saved file holds it, and the name it was loaded or saved under; an empty
    // text once the game is over, when there is nothing left to take up.
    void (*keep)(std::string_view fileText, const FileName& name) = nullptr;
    // When the person asked to take up the kept game: puts it in a file outside the saved games
    // and gives that file's path and the game's own name.
    bool (*take)(FileName& file, FileName& name) = nullptr;
};

void setGameKeeper(const GameKeeper& keeper);

// After a completed turn of a game on this machine alone (an online room keeps its own log).
void keepCompletedTurn();
// At the main menu: true when the kept game is to start, its file in game.fileName.
bool takeKeptGame();
// Once the kept game is loaded, it goes on under its own name, not the keeper's file.
void settleKeptGameName();
// The program starts again: no kept game is being loaded. The keeper itself stays.
void forgetTakenGame();
