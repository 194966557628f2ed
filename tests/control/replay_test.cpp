// Replay with --revoir: a game's record shows the very pictures of the live game, turn by turn,
// and playing on from a position of it is a game loaded at that position.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/game.h"
#include "opening.h"
#include "scenario.h"
#include "screen/layout.h"
#include "three_turn_game.h"

namespace {

namespace fs = std::filesystem;
using scenario::holeClick;
using scenario::Picture;

// The name line is the replay's help: everything else must be the live game's.
bool sameBesidesTheNameLine(const Picture& a, const Picture& b) {
    return a.sameIn(b, 0, 0, 639, NameLineY - 1) && a.sameIn(b, 0, NameLineY, NameLineX - 1, NameLineY + 8) &&
           a.sameIn(b, 0, NameLineY + 9, 639, 479);
}

class Replay : public ThreeTurnGame {
protected:
    // The live game's picture after each turn, and its record.
    std::vector<Picture> live;
    std::string record;

    void SetUp() override {
        o.check();
        std::string script = start;
        for (const std::string& turn : turns) {
            script += turn;
            fs::remove_all("journal");
            ASSERT_EQ(scenario::play(script, {"--journal"}), 0);
            live.push_back(scenario::capture());
        }
        ASSERT_EQ(game.board[o.stepFrom].occupant, 1);
        ASSERT_TRUE(fs::exists("journal"));
        const fs::path file = fs::directory_iterator("journal")->path();
        fs::rename(file, "game.txt");
        record = "game.txt";
    }
};

TEST_F(Replay, StepsThroughTheLiveGamesPictures) {
    for (std::size_t turn = 1; turn <= turns.size(); ++turn) {
        // The first key stops the show after the turn it was showing; Home goes back to the start.
        std::string script = "key space\nkey home\n";
        for (std::size_t k = 0; k < turn; ++k) script += "key right\n";
        ASSERT_EQ(scenario::play(script + "wait 100\n", {"--revoir", record}), 0);
        EXPECT_TRUE(sameBesidesTheNameLine(scenario::capture(), live[turn - 1])) << "turn " << turn;
    }
    // Back one from the end is the second turn's picture.
    ASSERT_EQ(scenario::play("key space\nkey end\nkey left\nwait 100\n", {"--revoir", record}), 0);
    EXPECT_TRUE(sameBesidesTheNameLine(scenario::capture(), live[1]));
}

TEST_F(Replay, PlaysByItselfToTheEndAndShowsItsKeys) {
    ASSERT_EQ(scenario::play("wait 100000\n", {"--revoir", record}), 0);
    const Picture end = scenario::capture();
    EXPECT_TRUE(sameBesidesTheNameLine(end, live.back()));
    EXPECT_TRUE(end.sameIn(scenario::textAlone(NameLineX, NameLineY, "Esp \x11\x10 D\x82" "b Fin Entr\x82" "e:jouer", 15),
                           NameLineX, NameLineY, 639, NameLineY + 7));
    // Midway the show is at a turn of its own: after the first turn's pause and hops, not at the end.
    ASSERT_EQ(scenario::play("wait 1500\n", {"--revoir", record}), 0);
    EXPECT_FALSE(sameBesidesTheNameLine(scenario::capture(), live.back()));
    // Space at the end plays it again from the start.
    ASSERT_EQ(scenario::play("wait 100000\nkey space\nwait 950\n", {"--revoir", record}), 0);
    EXPECT_TRUE(sameBesidesTheNameLine(scenario::capture(), live[0]));
}

TEST_F(Replay, PlayingOnFromAPositionIsLoadingIt) {
    const std::string here = "key space\nkey home\nkey right\nkey right\nkey enter\nwait 1000\n";
    ASSERT_EQ(scenario::play(here + turns[2], {"--revoir", record}), 0);
    const Picture playedOn = scenario::capture();
    const GameState replayed = game;

    scenario::GameFile file = o.board;
    file.movePiece(o.stepFrom, o.stepTo);
    file.movePiece(o.foreign, o.foreignStepTo);
    file.names = {"Alice", "Bob"};
    file.finished = {3, 4, 5, 6};
    file.writeTo(folder.path() / "HERE.IND");
    ASSERT_EQ(scenario::play(scenario::loadGameNamed("HERE.IND") + turns[2]), 0);
    EXPECT_TRUE(playedOn.sameIn(scenario::capture(), 0, 0, 639, 479));
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(replayed.board[h].occupant, game.board[h].occupant) << h;
    EXPECT_EQ(replayed.currentPlayer, game.currentPlayer);
    EXPECT_EQ(replayed.playerNames, game.playerNames);
    EXPECT_EQ(replayed.activeFlags, game.activeFlags);
    EXPECT_EQ(replayed.branchOwners, game.branchOwners);
    EXPECT_TRUE(sameBesidesTheNameLine(playedOn, live.back()));
}

// A left click on the letter `at` (from 0) of the help line.
std::string helpClick(int at) {
    return "click " + std::to_string(NameLineX + 8 * at + 4) + " " + std::to_string(NameLineY + 4) + "\n";
}

// The French help, "Esp ◄► Déb Fin Entrée:jouer": where each word's letters start.
constexpr int PlayOrStop = 0, Back = 4, Forward = 5, ToStart = 8, ToEnd = 12, PlayOn = 20;

TEST_F(Replay, AClickOnAWordOfTheHelpIsItsKey) {
    struct Case {
        std::string keys, clicks;
    };
    const Case cases[] = {
        {"key space\nkey home\nkey right\nkey right\n",
         helpClick(PlayOrStop) + helpClick(ToStart) + helpClick(Forward) + helpClick(Forward)},
        {"key space\nkey end\nkey left\n", helpClick(PlayOrStop) + helpClick(ToEnd) + helpClick(Back)},
        // A click between two words, or below them, does nothing.
        {"key space\nkey home\n", helpClick(PlayOrStop) + helpClick(ToStart) + helpClick(3) + helpClick(6) +
                                     "click " + std::to_string(NameLineX + 4) + " " + std::to_string(NameLineY + 9) + "\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(scenario::play(c.keys + "wait 100\n", {"--revoir", record}), 0);
        const Picture byKeys = scenario::capture();
        ASSERT_EQ(scenario::play(c.clicks + "wait 100\n", {"--revoir", record}), 0);
        EXPECT_TRUE(byKeys.sameIn(scenario::capture(), 0, 0, 639, 479)) << c.clicks;
    }
    ASSERT_EQ(scenario::play(cases[1].clicks + "wait 100\n", {"--revoir", record}), 0);
    EXPECT_TRUE(sameBesidesTheNameLine(scenario::capture(), live[1]));
    // The last word plays on from the position shown, as Enter does.
    const std::string here = "key space\nkey home\nkey right\nkey right\nkey enter\nwait 1000\n";
    ASSERT_EQ(scenario::play(here + turns[2], {"--revoir", record}), 0);
    const Picture byKeys = scenario::capture();
    ASSERT_EQ(scenario::play(cases[0].clicks + helpClick(PlayOn) + turns[2], {"--revoir", record}), 0);
    EXPECT_TRUE(byKeys.sameIn(scenario::capture(), 0, 0, 639, 479));
    EXPECT_TRUE(sameBesidesTheNameLine(scenario::capture(), live.back()));
}

// In another language the words stand elsewhere in the line: "Space ◄► Home End Enter:play".
TEST_F(Replay, TheWordsAreClickedWhereTheLanguageWritesThem) {
    const std::vector<std::string> english{"--langue", "en", "--revoir", record};
    ASSERT_EQ(scenario::play("key space\nkey end\nkey left\nwait 100\n", english), 0);
    const Picture byKeys = scenario::capture();
    ASSERT_EQ(scenario::play(helpClick(0) + helpClick(14) + helpClick(6) + "wait 100\n", english), 0);
    EXPECT_TRUE(byKeys.sameIn(scenario::capture(), 0, 0, 639, 479));
    // The second turn's position, as the French line's words give it.
    const Board byClicks = game.board;
    ASSERT_EQ(scenario::play(helpClick(PlayOrStop) + helpClick(ToEnd) + helpClick(Back) + "wait 100\n",
                             {"--revoir", record}),
              0);
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(byClicks[h].occupant, game.board[h].occupant) << h;
    EXPECT_TRUE(sameBesidesTheNameLine(scenario::capture(), live[1]));
}

}  // namespace
