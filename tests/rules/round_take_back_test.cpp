// Where "Annuler" goes back to in a game with computer seats: the turn taken back with every later one.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "rules/round_take_back.h"

namespace {

// Builds a record from a list of seats and checks from which turn a take-back starts, counted from
// 0. With a person to move it is that seat's latest turn, with a computer to move the latest turn
// of any person, and no value when no such turn was played. After 1, 2, 1, 2 with seat 1 to move
// the answer is 2, so the last two turns go.
struct RoundCase {
    const char* what;
    std::set<std::int16_t> computers;
    std::vector<std::int16_t> seatsPlayed;  // a pass is a turn as any other
    std::int16_t toMove;
    std::optional<std::size_t> takenBackFrom;
};

class RoundTakeBack : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTakeBack, GoesBackToTheStartOfTheRightTurn) {
    const RoundCase& c = GetParam();
    MoveRecord record;
    record.begin({});
    for (const std::int16_t seat : c.seatsPlayed) record.addTurn({seat, {}, {}, {}});
    const auto isPerson = [&](std::int16_t seat) { return c.computers.count(seat) == 0; };
    EXPECT_EQ(roundTakeBack(record, c.toMove, isPerson), c.takenBackFrom);
}

// The first field also ends the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundTakeBack,
    ::testing::Values(RoundCase{"person_and_computer", {2}, {1, 2, 1, 2}, 1, 2},
                      RoundCase{"the_other_persons_move_goes_too", {3}, {1, 2, 3, 1, 2, 3}, 1, 3},
                      RoundCase{"second_person", {3}, {1, 2, 3, 1}, 2, 1},
                      RoundCase{"computer_passes_go_too", {2, 3}, {1, 2, 3}, 1, 0},
                      RoundCase{"at_the_computers_turn", {2}, {1, 2, 1}, 2, 2},
                      RoundCase{"at_the_computers_turn_after_a_computer", {2, 3}, {1, 2}, 3, 0},
                      RoundCase{"the_persons_first_turn", {2}, {}, 1, std::nullopt},
                      RoundCase{"only_computers_played", {2, 3}, {2, 3}, 1, std::nullopt},
                      RoundCase{"only_computers_play", {1, 2}, {1, 2, 1}, 2, std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
