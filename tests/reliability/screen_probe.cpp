// Which screen the game shows, told from a few pixels of the headless picture and the record.
#include "screen_probe.h"

#include "platform/headless/headless.h"
#include "screen/layout.h"

namespace reliability {
namespace {

using headless::pixel;

// The single OK button spans x 290..340; the OK / "Annuler" pair leaves x 301..329 uncovered.
bool singleOkButton() { return pixel(320, 341) == LightGrey && pixel(345, 341) == Cyan; }
bool okCancelPair() { return pixel(320, 341) == Cyan && pixel(345, 341) == LightGrey; }
bool countButtons() { return pixel(215, 205) == LightGrey && pixel(395, 205) == LightGrey; }

// Outline rings still stand on the victory screen; the main menu has a cleared screen.
bool ringsShown(const GameState& g) {
    int shown = 0;
    for (int h = 1; h <= HoleCount; ++h) {
        const Hole& hole = g.board[h];
        if (pixel(hole.x + 7, hole.y + 8 - 13) != Black) ++shown;
    }
    return shown > HoleCount / 2;
}

}  // namespace

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::Start: return "start";
        case Screen::MainMenu: return "main menu";
        case Screen::Setup: return "player setup";
        case Screen::OkBox: return "box with OK";
        case Screen::FileDialog: return "file-name dialog";
        case Screen::Game: return "game";
        case Screen::Victory: return "victory";
    }
    return "?";
}

bool boardLoaded(const GameState& g) { return g.board[1].x != 0 || g.board[1].y != 0; }

Screen observeScreen(const GameState& g) {
    if (okCancelPair()) return Screen::FileDialog;
    if (singleOkButton()) return countButtons() ? Screen::Setup : Screen::OkBox;
    if (!boardLoaded(g)) return Screen::Start;
    if (g.gameOver) return ringsShown(g) ? Screen::Victory : Screen::MainMenu;
    return Screen::Game;
}

}  // namespace reliability
