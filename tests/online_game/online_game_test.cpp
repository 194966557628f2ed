// Whole online games through the game itself: one headless twin per seat, each its own process, on a
// real nats-server; every machine ends with the same game and saves the same bytes.
#include <gtest/gtest.h>

#include "files/game_file.h"
#include "tests/online_game/online_game_fixture.h"
#include "tests/support/template_file.h"

namespace onlinegame {
namespace {

std::string expectedCopy(const PlannedGame& plan) {
    GameState game = positionAfter(plan, plan.moves.size() - 1);
    return gameFileText(game);
}

class WholeGames : public OnlineGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeGames, EverySeatOnItsOwnMachineEndsWithTheSameSavedGame) {
    const int players = GetParam();
    const PlannedGame plan = planGame(players, 1000);
    ASSERT_TRUE(plan.over);
    const std::vector<TwinScript> scripts = scriptsFrom(plan, 0, true);
    std::vector<Twin*> seats;
    for (int seat = 1; seat <= players; ++seat)
        seats.push_back(&twin("seat" + std::to_string(seat), scripts[seat - 1].text()));
    startAll(seats, plan.names);

    const std::string expected = expectedCopy(plan);
    for (int seat = 1; seat <= players; ++seat) {
        Twin& machine = *seats[seat - 1];
        // Every machine saw the game end and waits at the victory line for a key its script lacks.
        EXPECT_EQ(machine.wait(Bound), 0) << "seat " << seat << ": " << machine.err();
        EXPECT_EQ(machine.file(CopyName), expected) << "seat " << seat << ": " << machine.err();
        EXPECT_EQ(machine.out(), link_ + "\n") << "seat " << seat;
    }
    const std::vector<std::string> log = seats[0]->recordedEvents();
    EXPECT_GE(log.size(), plan.moves.size() + players);
    for (int seat = 2; seat <= players; ++seat) EXPECT_EQ(seats[seat - 1]->recordedEvents(), log) << "seat " << seat;
}

INSTANTIATE_TEST_SUITE_P(Counts, WholeGames, ::testing::Values(2, 3, 4, 6),
                         [](const auto& info) { return std::to_string(info.param) + "_seats"; });

}  // namespace
}  // namespace onlinegame
