// The move list's lines, made from records of every kind of line: steps, chains, passes,
// take-backs, resignations, six seats, and the four languages' words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/move_list.h"
#include "texts/language.h"

namespace {

using Kind = GameRecordEntry::Kind;
using Lines = std::vector<MoveListLine>;

// Builds game records by hand, turns them into the move list's lines and compares each line's text
// and its count of turns played. That count is what links a line to a position: it is set for a
// turn on the line of play that stands, and empty for turns taken back, for take-backs and for
// resignations. The marked line is then looked up by that count. A game in progress takes another
// way in, its standing turns being made into a record first.
GameRecordEntry turn(std::size_t number, std::int16_t seat, std::vector<std::int16_t> path) {
    return {Kind::Turn, number, seat, std::move(path), 0};
}
// The argument is how many turns stay, so play resumes one later: takeBack(1) reads as turn 2
// played again.
GameRecordEntry takeBack(std::size_t kept) { return {Kind::TakeBack, 0, 0, {}, kept}; }
// A resignation has no turn number and uses none up: with six seats, turn 6 still follows turn 5
// across it.
GameRecordEntry resignation(std::int16_t seat) { return {Kind::Resignation, 0, seat, {}, 0}; }

// Seats count from 1 and names from 0, so seat 2 is the second name.
GameRecordFile recordOf(std::vector<std::string> names, std::vector<GameRecordEntry> entries) {
    GameRecordFile record;
    record.header.names = std::move(names);
    record.entries = std::move(entries);
    return record;
}

struct Case {
    const char* what;
    GameRecordFile record;
    Language language;
    Lines lines;
};

std::vector<Case> cases() {
    const std::vector<std::string> two{"Alice", "Bob"};
    // A path is the starting hole and then each landing, so {5, 17, 29} gives 5–17–29, and an
    // empty path is a pass. After turns 1, 2 and 3, takeBack(1) empties the counts of the old
    // turns 2 and 3, while turn 1 keeps its own and the turns played again get 2 and 3. With
    // takeBack(0) even turn 1 loses its count, which is why no line in the last three languages
    // has one.
    return {
        {"nothing played", recordOf(two, {}), Language::French, {}},
        {"steps", recordOf(two, {turn(1, 1, {60, 79}), turn(2, 2, {31, 62})}), Language::French,
         {{"1. Alice 60–79", 1}, {"2. Bob 31–62", 2}}},
        {"a chain names every landing",
         recordOf(two, {turn(1, 1, {60, 79}), turn(2, 2, {5, 17, 29}), turn(3, 1, {10, 30, 52, 74})}),
         Language::French,
         {{"1. Alice 60–79", 1}, {"2. Bob 5–17–29", 2}, {"3. Alice 10–30–52–74", 3}}},
        {"a pass in words", recordOf(two, {turn(1, 1, {60, 79}), turn(2, 2, {})}), Language::French,
         {{"1. Alice 60–79", 1}, {"2. Bob passe", 2}}},
        {"a take-back: the turns taken back lead nowhere, the ones played again do",
         recordOf(two, {turn(1, 1, {60, 79}), turn(2, 2, {31, 62}), turn(3, 1, {61, 80}), takeBack(1),
                        turn(2, 2, {31, 63}), turn(3, 1, {61, 81})}),
         Language::French,
         {{"1. Alice 60–79", 1},
          {"2. Bob 31–62", std::nullopt},
          {"3. Alice 61–80", std::nullopt},
          {"Reprise : on rejoue le tour 2", std::nullopt},
          {"2. Bob 31–63", 2},
          {"3. Alice 61–81", 3}}},
        {"a take-back to the start, then another after the turn played again",
         recordOf(two, {turn(1, 1, {60, 79}), takeBack(0), turn(1, 1, {60, 80}), turn(2, 2, {31, 62}), takeBack(1)}),
         Language::French,
         {{"1. Alice 60–79", std::nullopt},
          {"Reprise : on rejoue le tour 1", std::nullopt},
          {"1. Alice 60–80", 1},
          {"2. Bob 31–62", std::nullopt},
          {"Reprise : on rejoue le tour 2", std::nullopt}}},
        {"six seats and a resignation",
         recordOf({"Ann", "Ben", "Cléo", "Dan", "Ordinateur 2", "Zoé"},
                  {turn(1, 1, {1, 2}), turn(2, 2, {3, 4}), turn(3, 3, {5, 6}), turn(4, 4, {7, 8}),
                   turn(5, 5, {9, 10, 11}), resignation(3), turn(6, 6, {12, 13})}),
         Language::French,
         {{"1. Ann 1–2", 1},
          {"2. Ben 3–4", 2},
          {"3. Cléo 5–6", 3},
          {"4. Dan 7–8", 4},
          {"5. Ordinateur 2 9–10–11", 5},
          {"Cléo abandonne", std::nullopt},
          {"6. Zoé 12–13", 6}}},
        {"English", recordOf(two, {turn(1, 1, {}), takeBack(0), resignation(2)}), Language::English,
         {{"1. Alice passes", std::nullopt}, {"Take-back: turn 1 played again", std::nullopt}, {"Bob resigns", std::nullopt}}},
        {"German", recordOf(two, {turn(1, 1, {}), takeBack(0), resignation(2)}), Language::German,
         {{"1. Alice setzt aus", std::nullopt}, {"Zurückgenommen: Zug 1 neu", std::nullopt}, {"Bob gibt auf", std::nullopt}}},
        {"Spanish", recordOf(two, {turn(1, 1, {}), takeBack(0), resignation(2)}), Language::Spanish,
         {{"1. Alice pasa", std::nullopt},
          {"Retroceso: se repite el turno 1", std::nullopt},
          {"Bob abandona", std::nullopt}}},
    };
}

TEST(MoveList, LinesOfEveryKindOfRecord) {
    for (const Case& c : cases()) {
        const Lines lines = moveListLines(c.record, c.language);
        // The loop indexes both lists by one size, so a mismatch has to stop the test here, before
        // it reads past the shorter list.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << c.what << ", line " << i;
            EXPECT_EQ(lines[i].turnsPlayed, c.lines[i].turnsPlayed) << c.what << ", line " << i;
        }
    }
}

TEST(MoveList, TheMarkedLineIsTheLastTurnPlayedOfTheLineOfPlay) {
    // Four lines result, with counts 1, none, none and 2: the old turn 2 and the take-back lead
    // nowhere.
    const Lines lines = moveListLines(recordOf({"Alice", "Bob"}, {turn(1, 1, {60, 79}), turn(2, 2, {31, 62}),
                                                                  takeBack(1), turn(2, 2, {31, 63})}),
                                      Language::French);
    // No turn has been played at the start, so no line is marked.
    EXPECT_EQ(markedLine(lines, 0), std::nullopt);
    EXPECT_EQ(markedLine(lines, 1), 0u);
    EXPECT_EQ(markedLine(lines, 2), 3u);
    EXPECT_EQ(markedLine(lines, 3), std::nullopt);
}

TEST(MoveList, AGameBeingPlayedListsTheTurnsThatStand) {
    MoveRecord record;
    record.begin(GamePosition{});
    // These turns carry a seat and a path but no number; the numbers in the expected lines follow
    // from their order.
    record.addTurn({1, {60, 79}, {}, {}});
    record.addTurn({2, {31, 62}, {}, {}});
    // Keeps the first turn and drops Bob's step, so his pass becomes turn 2.
    record.takeBackTo(1);
    record.addTurn({2, {}, {}, {}});
    // Unlike a record file's list, this one shows neither the dropped step nor a take-back line.
    const Lines lines = moveListLines(standingTurns(record, {"Alice", "Bob"}), Language::French);
    EXPECT_EQ(lines, (Lines{{"1. Alice 60–79", 1}, {"2. Bob passe", 2}}));
}

}  // namespace
