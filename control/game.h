// The game's one global record and the program that runs on it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "files/game_file.h"
#include "rules/game_state.h"
#include "screen/layout.h"

extern GameState game;
// What the players see while a game loads: the player setup dialog and the hole outlines.
extern const LoadScreen GameLoadScreen;
// Loads fileName into the game, asking for players when askPlayers is set.
void loadIntoGame();

// The whole program: start-up, then the outer loop until the program ends.
void trizelleMain(int argc, char** argv);

// The pace in milliseconds taken from the first command-line argument: 1 to 32767, 500 when
// the argument is not all digits or is 0.
std::int16_t parsePace(std::string_view firstArgument);
// The pause that opens every pass of the turn controller: three fifths of the pace, rounded.
std::uint16_t pacingPause(std::int16_t pace);
// Opens the graphics surface or ends the program with status 1.
void openGraphics();

// One pass of the outer loop: main menu, game start, game loop, victory screen.
void outerLoopPass();
// Reads the mouse until a game is to start (or the program ends).
void mainMenu();
void startGame();
void gameLoop();
void victoryScreen();

// Handles clicks until one action of the current turn is completed.
void runTurn();
// The program starts again: no turn is being clicked.
void forgetTurnPath();
// An in-game menu button was clicked; true when the call of runTurn is completed.
bool runMenuCommand(MenuButton button);

// A screen area kept aside while something covers it: taken just before, freed once put back.
class SavedArea {
public:
    explicit SavedArea(const ScreenRect& area);
    // Puts the pixels back at the area's own top-left corner and frees the buffer.
    void restore();

private:
    ScreenRect area_;
    std::vector<std::uint8_t> pixels_;
};
