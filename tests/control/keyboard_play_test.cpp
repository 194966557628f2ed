// Playing without a mouse (--clavier): whole games by keyboard alone at 2, 3, 4 and 6 players end
// as the same games played by mouse; the keys that stand for clicks never reach a typed name.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "control/game.h"
#include "control/keyboard_play.h"
#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "platform/speech.h"
#include "rules/board_click.h"
#include "rules/turn_order.h"
#include "scenario.h"
#include "screen/player_aids.h"

namespace {

using scenario::Picture;

constexpr int CountButtons[7] = {0, 0, 0, 1, 2, 0, 3};  // the count button of 2, 3, 4 and 6 players
const std::vector<std::string> Keyboard{"--clavier"};

std::string names(int players) {
    std::string script;
    for (int p = 1; p <= players; ++p) script += std::string(p > 1 ? "key down\n" : "") + "type P" + char('0' + p) + "\n";
    return script;
}

std::string mouseSetup(int players) {
    return "menu 1\nclick " + std::to_string(225 + 60 * CountButtons[players]) + " 205\n" + names(players) +
           "click 315 347\nclick 315 347\n";
}

std::string keyboardSetup(int players) {
    std::string script = "key f1\nwait 100\n";
    for (int k = 0; k < CountButtons[players]; ++k) script += "key right\n";
    return script + names(players) + "key enter\nwait 100\nkey enter\nwait 1000\n";
}

// The game as it stands once the players are named: the plan starts from it.
GameState gameAfterSetup(int players) {
    EXPECT_EQ(scenario::play(mouseSetup(players) + "wait 100\n"), 0);
    return game;
}

struct Click {
    std::int16_t hole;
    std::uint16_t buttons;
};

// A whole game chosen by the computer's beginner for every seat, as the clicks a person makes:
// the piece, each jump of a chain with the right button, the last hop with the left one.
std::vector<Click> plannedGame(GameState g, int& chains) {
    std::vector<Click> clicks;
    chains = 0;
    for (int turn = 0; !g.gameOver && turn < 2000; ++turn) {
        const TurnPath path = engine::chooseTurn(g, engine::Level::Beginner, static_cast<std::uint32_t>(turn));
        if (path.length < 2) {
            ADD_FAILURE() << "a seat with no turn to play";
            break;
        }
        chains += path.length > 2;
        for (int i = 0; i < path.length; ++i) {
            const bool chainHop = i > 0 && i < path.length - 1;
            const Click click{path.holes[static_cast<std::size_t>(i)], static_cast<std::uint16_t>(chainHop ? 2 : 1)};
            clicks.push_back(click);
            applyClick(g, click.hole, click.buttons);
        }
        EXPECT_EQ(g.turnState, TurnOver);
        advanceTurn(g);
    }
    EXPECT_TRUE(g.gameOver);
    return clicks;
}

std::string mouseScript(const std::vector<Click>& clicks) {
    std::string script;
    for (const Click& c : clicks) script += scenario::holeClick(c.hole, c.buttons);
    return script;
}

// The shortest run of arrow keys from one hole to another, moving as the game's cursor moves.
std::vector<std::string> arrowsBetween(const Board& board, std::int16_t from, std::int16_t to) {
    const std::pair<KeyDirection, const char*> keys[] = {{KeyDirection::UpRight, "up"},
                                                         {KeyDirection::DownLeft, "down"},
                                                         {KeyDirection::Left, "left"},
                                                         {KeyDirection::Right, "right"}};
    std::map<std::int16_t, std::pair<std::int16_t, const char*>> cameFrom{{from, {0, nullptr}}};
    std::deque<std::int16_t> next{from};
    while (!next.empty() && !cameFrom.contains(to)) {
        const std::int16_t hole = next.front();
        next.pop_front();
        for (const auto& [direction, name] : keys) {
            const std::int16_t reached = keyCursorStep(board, hole, direction);
            if (cameFrom.emplace(reached, std::pair{hole, name}).second) next.push_back(reached);
        }
    }
    std::vector<std::string> arrows;
    for (std::int16_t hole = to; hole != from; hole = cameFrom.at(hole).first) arrows.insert(arrows.begin(), cameFrom.at(hole).second);
    return arrows;
}

std::string keyboardScript(const Board& board, const std::vector<Click>& clicks) {
    std::string script;
    std::int16_t cursor = centreHole(board);
    for (const Click& c : clicks) {
        for (const std::string& arrow : arrowsBetween(board, cursor, c.hole)) script += "key " + arrow + "\n";
        cursor = c.hole;
        script += c.buttons == 1 ? "key enter\nwait 1000\n" : "key space\nwait 1000\n";
    }
    return script;
}

struct Finish {
    std::vector<int> occupants;
    std::int16_t winner;
    std::vector<int> active;
    bool over;
};

Finish finish() {
    Finish f{{}, game.winner, {}, game.gameOver};
    for (int h = 1; h <= HoleCount; ++h) f.occupants.push_back(game.board[h].occupant);
    for (int p = 1; p <= MaxPlayers; ++p) f.active.push_back(game.activeFlags[p]);
    return f;
}

class KeyboardGame : public ::testing::TestWithParam<int> {
protected:
    scenario::GameFolder folder;
};

TEST_P(KeyboardGame, PlaysTheWholeGameThatTheMouseDoesWithoutAMouseCommand) {
    const int players = GetParam();
    const GameState start = gameAfterSetup(players);
    int chains = 0;
    const std::vector<Click> clicks = plannedGame(start, chains);
    EXPECT_GT(chains, 0) << "the game has chains of jumps";

    ASSERT_EQ(scenario::play(mouseSetup(players) + mouseScript(clicks) + "wait 500\n"), 0);
    const Finish byMouse = finish();
    const Picture mousePicture = scenario::capture();
    ASSERT_TRUE(byMouse.over);

    const std::string keys = keyboardSetup(players) + keyboardScript(start.board, clicks) + "wait 500\n";
    for (const std::string word : {"move", "click", "hole", "menu", "down 1", "up\n"})
        ASSERT_EQ(keys.find("\n" + word), std::string::npos) << word;
    ASSERT_EQ(scenario::play(keys, Keyboard), 0);
    const Finish byKeys = finish();
    EXPECT_EQ(byKeys.occupants, byMouse.occupants);
    EXPECT_EQ(byKeys.winner, byMouse.winner);
    EXPECT_EQ(byKeys.active, byMouse.active);
    EXPECT_TRUE(byKeys.over);
    for (int p = 1; p <= players; ++p) EXPECT_EQ(game.playerNames[p].str(), std::string("P") + char('0' + p));
    // The same picture, but for the keyboard's own ring.
    const Picture keyPicture = scenario::capture();
    int ring = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (keyPicture.at(x, y) == mousePicture.at(x, y)) continue;
            ASSERT_EQ(keyPicture.at(x, y), KeyCursorColour) << x << "," << y;
            ASSERT_EQ(mousePicture.at(x, y), 0) << x << "," << y;
            ++ring;
        }
    EXPECT_GT(ring, 0);
    EXPECT_TRUE(scenario::victoryLineShows(keyPicture, std::string("P") + char('0' + byKeys.winner)));

    // A screen reader heard every hop as it was made, each turn, and the winner last.
    const std::vector<std::string>& said = platform::announcements();
    const auto count = [&](const std::string& part) {
        return std::count_if(said.begin(), said.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    long hops = 0, turns = 0;
    bool startsTurn = true;
    for (const Click& c : clicks) {
        if (startsTurn) {
            ++turns;
            startsTurn = false;
            continue;
        }
        ++hops;
        startsTurn = c.buttons == 1;
    }
    EXPECT_EQ(count(" \u2192 "), hops);
    EXPECT_EQ(count("Au tour de "), turns);
    EXPECT_EQ(count(" choisi"), turns);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), std::string("Victoire de P") + char('0' + byKeys.winner));
}

INSTANTIATE_TEST_SUITE_P(Players, KeyboardGame, ::testing::Values(2, 3, 4, 6),
                         [](const auto& info) { return std::to_string(info.param) + "_players"; });

class KeyboardPlay : public ::testing::Test {
protected:
    scenario::GameFolder folder;
};

TEST_F(KeyboardPlay, TheCursorReachesEveryHoleAndUpThenDownComesBack) {
    const GameState start = gameAfterSetup(2);
    // The middle of the star: six empty neighbours, and its own column and row halfway.
    const Hole& centre = start.board[centreHole(start.board)];
    EXPECT_EQ(centre.occupant, EmptyHole);
    for (const std::int16_t n : {centre.upRight, centre.upLeft, centre.right, centre.left, centre.downRight, centre.downLeft})
        EXPECT_TRUE(isHoleNumber(n) && start.board[n].occupant == EmptyHole);
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) {
        const std::int16_t centre = centreHole(start.board);
        EXPECT_EQ(arrowsBetween(start.board, centre, hole).size() > 0, hole != centre) << hole;
        const std::int16_t up = keyCursorStep(start.board, hole, KeyDirection::UpRight);
        if (up != hole) {
            EXPECT_EQ(keyCursorStep(start.board, up, KeyDirection::DownLeft), hole) << hole;
        }
        const std::int16_t right = keyCursorStep(start.board, hole, KeyDirection::Right);
        if (right != hole) {
            EXPECT_EQ(keyCursorStep(start.board, right, KeyDirection::Left), hole) << hole;
        }
    }
}

TEST_F(KeyboardPlay, TheKeysThatStandForClicksNeverReachANameTypedLater) {
    // Arrows, Space and Enter on the board, then a saved game and a new game named by keyboard. A
    // key is what it stands for when it comes: the script waits for the dialog before typing in it.
    const std::string script = scenario::newTwoPlayerGame("Al", "Bo") + "key left\nkey space\nkey up\nkey enter\n" +
                               "wait 1000\nkey f2\nwait 1000\ntype k.ind\nkey enter\nwait 1000\n" +
                               "key down\nkey space\nkey f1\nwait 1000\ntype Cy\nkey down\ntype Di\nkey enter\n" +
                               "wait 100\nkey enter\nwait 1000\n";
    ASSERT_EQ(scenario::play(script, Keyboard), 0);
    EXPECT_TRUE(std::filesystem::exists("K.IND"));
    EXPECT_EQ(game.playerNames[1].str(), "Cy");
    EXPECT_EQ(game.playerNames[2].str(), "Di");
    EXPECT_EQ(game.turnState, AwaitSelection);
}

TEST_F(KeyboardPlay, WithoutTheOptionTheKeysAreTheGamesAsAlways) {
    // Enter and Space, typed before the dialog opened, are part of the name as they always were.
    const std::string script = scenario::newTwoPlayerGame("Al", "Bo") + "key space\nkey f2\n" +
                               scenario::menuClick(2) + "type k.ind\nclick 265 347\n";
    ASSERT_EQ(scenario::play(script), 0);
    EXPECT_TRUE(std::filesystem::exists(" K.IND"));
}

TEST_F(KeyboardPlay, EscapeCancelsTheFileDialogAndTheMouseWorksBesideTheKeys) {
    const std::string script = scenario::newTwoPlayerGame("Al", "Bo") + "key f2\nwait 100\ntype x.ind\nkey esc\n" +
                               "wait 1000\n" + scenario::menuClick(2) + "type y.ind\nclick 265 347\n";
    ASSERT_EQ(scenario::play(script, Keyboard), 0);
    EXPECT_FALSE(std::filesystem::exists("X.IND"));
    EXPECT_TRUE(std::filesystem::exists("Y.IND"));
}

TEST_F(KeyboardPlay, EnterClosesTheAboutBoxAndF6Quits) {
    ASSERT_EQ(scenario::play("key f5\nwait 100\nkey enter\nwait 1000\n", Keyboard), 0);
    const Picture afterAbout = scenario::capture();
    EXPECT_TRUE(afterAbout.allIn(0, 180, 150, 450, 370)) << "the box is closed";
    EXPECT_EQ(scenario::play("key f5\nwait 100\nkey enter\nwait 1000\nkey f6\nwait 100\n", Keyboard), 1);
}

}  // namespace
