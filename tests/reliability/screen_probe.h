// Which screen the game shows, told from a few pixels of the headless picture and the record.
#pragma once

#include "rules/game_state.h"

namespace reliability {

enum class Screen {
    Start,       // the main menu before any game
    MainMenu,    // the main menu after a game
    Setup,       // the player setup dialog, choosing
    OkBox,       // a box with a single OK button: the branch summary or the about box
    FileDialog,  // the file-name dialog
    Game,        // a game waiting for a click
    Victory,     // the victory screen
};

const char* screenName(Screen screen);
Screen observeScreen(const GameState& g);
// Whether a game has been loaded since the program started.
bool boardLoaded(const GameState& g);

}  // namespace reliability
