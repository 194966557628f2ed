// The pace from the command line and the pause it gives the turn controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/game.h"
#include "scenario.h"

namespace {

// Follows the pace from argument text to a pause in milliseconds, in three tables. The first runs
// the whole program and reads the pace left in the global game, the second calls parsePace
// directly, and the third gives pacingPause a number. An unusable text ends as 500 and a number
// too large as 32767.
struct PaceCase {
    std::vector<std::string> arguments;
    int pace;
};

class PaceFromCommandLine : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceFromCommandLine, GivesThePaceTheProgramRunsWith) {
    // The game folder has to exist before the program is played in it.
    scenario::GameFolder folder;
    // The script runs out at the main menu: the pace is set by then.
    EXPECT_EQ(scenario::play("", GetParam().arguments), 0);
    EXPECT_EQ(game.pace, GetParam().pace);
}

// Only the first argument counts: "1", "2" gives 1, and "x", "250" gives 500 although the second
// one would be valid.
INSTANTIATE_TEST_SUITE_P(Arguments, PaceFromCommandLine,
                         ::testing::Values(PaceCase{{}, 500}, PaceCase{{"250"}, 250}, PaceCase{{"00300"}, 300},
                                           PaceCase{{"32767"}, 32767}, PaceCase{{"40000"}, 32767},
                                           PaceCase{{"99999999999999999999"}, 32767}, PaceCase{{"0"}, 500},
                                           PaceCase{{"-5"}, 500}, PaceCase{{"+5"}, 500}, PaceCase{{"2.5"}, 500},
                                           PaceCase{{"12a"}, 500}, PaceCase{{""}, 500}, PaceCase{{" 5"}, 500},
                                           PaceCase{{"1", "2"}, 1}, PaceCase{{"x", "250"}, 500}));

struct ArgumentCase {
    std::string argument;
    int pace;
};

class ParsePace : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ParsePace, ReadsOnlyAllDigitArguments) { EXPECT_EQ(parsePace(GetParam().argument), GetParam().pace); }

// 254 zeros and a 9 make 255 characters, so the 9 still counts. After 255 zeros the 5 is not seen,
// and the zero that remains gives 500.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePace,
    ::testing::Values(ArgumentCase{"1", 1}, ArgumentCase{"32768", 32767}, ArgumentCase{"65536", 32767},
                      ArgumentCase{"000000000000000000000000000007", 7}, ArgumentCase{"12 ", 500},
                      ArgumentCase{"1e3", 500},
                      // Only the first 255 characters are looked at: a fault after them goes unseen.
                      ArgumentCase{std::string(254, '0') + "9", 9}, ArgumentCase{std::string(255, '0') + "5", 500},
                      ArgumentCase{std::string(254, '0') + "8x", 8}));

struct PauseCase {
    int pace;
    int pause;
};

class PacingPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PacingPause, IsThreeFifthsRoundedToTheNearestMillisecond) {
    EXPECT_EQ(pacingPause(static_cast<std::int16_t>(GetParam().pace)), GetParam().pause);
}

// Worked values: 3 gives 1.8 and so 2, 4 gives 2.4 and so 2, 501 gives 300.6 and so 301. For 32767
// three times the pace is 98301, more than 16 bits hold.
INSTANTIATE_TEST_SUITE_P(Paces, PacingPause,
                         ::testing::Values(PauseCase{1, 1}, PauseCase{2, 1}, PauseCase{3, 2}, PauseCase{4, 2},
                                           PauseCase{5, 3}, PauseCase{500, 300}, PauseCase{501, 301},
                                           PauseCase{502, 301}, PauseCase{32767, 19660}));

}  // namespace
