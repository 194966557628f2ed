// Whole online games through the game itself: one headless twin per seat, each its own process, on a
// real nats-server; every machine ends with the same game and saves the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "files/game_file.h"
#include "online/room_client.h"
#include "tests/online/online_fixture.h"
#include "tests/online_game/planned_game.h"
#include "tests/online_game/twin.h"
#include "tests/online_game/twin_script.h"
#include "tests/support/template_file.h"

namespace onlinegame {
namespace {

constexpr auto Bound = std::chrono::seconds(150);
const std::string CopyName = "COPY.IND";

class OnlineGameTest : public onlinetest::OnlineServerTest {
protected:
    Twin& twin(const std::string& name, const std::string& script) {
        twins_.push_back(std::make_unique<Twin>(folder.folder(name), script));
        return *twins_.back();
    }
    std::vector<std::string> hostArguments(const std::string& seat, const std::string& wait = "60") const {
        return {"--online", server->url(), "--seat", seat, "--wait", wait};
    }
    static std::vector<std::string> guestArguments(const std::string& link, const std::string& seat,
                                                   const std::string& wait = "60") {
        return {"--join", link, "--seat", seat, "--wait", wait};
    }
    // The host first, then a guest per other seat once the link is out.
    void startAll(std::vector<Twin*> seats, const std::vector<std::string>& names, const std::string& wait = "60") {
        seats[0]->start(hostArguments(names[0], wait));
        link_ = seats[0]->link(std::chrono::seconds(30));
        ASSERT_FALSE(link_.empty()) << seats[0]->err();
        for (std::size_t i = 1; i < seats.size(); ++i) seats[i]->start(guestArguments(link_, names[i], wait));
    }

    std::string link_;
    std::vector<std::unique_ptr<Twin>> twins_;
};

// The scripts of every seat for a planned game, each seat on its own machine. The last move is
// saved by every machine just before it: the mover at the start of its turn, the others as the
// move begins to be drawn.
std::vector<std::string> scriptsFor(const PlannedGame& plan) {
    const Board& board = testsupport::templateBoard();
    std::vector<TwinScript> scripts;
    for (std::size_t seat = 1; seat <= plan.names.size(); ++seat) scripts.emplace_back(board);
    scripts[0].setUp(plan.names);
    for (std::size_t i = 0; i < plan.moves.size(); ++i) {
        const PlannedMove& move = plan.moves[i];
        const bool last = i + 1 == plan.moves.size();
        for (std::size_t seat = 1; seat <= scripts.size(); ++seat) {
            TwinScript& script = scripts[seat - 1];
            const bool mine = static_cast<int>(seat) == move.seat;
            if (last && mine) script.saveAtOwnTurn(CopyName);
            if (last && !mine) script.saveDuringNextShow(CopyName);
            if (mine)
                script.ownMove(move.path);
            else
                script.remoteMove(move.path);
        }
    }
    std::vector<std::string> texts;
    for (const TwinScript& script : scripts) texts.push_back(script.text());
    return texts;
}

std::string expectedCopy(const PlannedGame& plan) {
    GameState game = positionAfter(plan, plan.moves.size() - 1);
    return gameFileText(game);
}

class WholeGames : public OnlineGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeGames, EverySeatOnItsOwnMachineEndsWithTheSameSavedGame) {
    const int players = GetParam();
    const PlannedGame plan = planGame(players, 1000);
    ASSERT_TRUE(plan.over);
    const std::vector<std::string> scripts = scriptsFor(plan);
    std::vector<Twin*> seats;
    for (int seat = 1; seat <= players; ++seat) seats.push_back(&twin("seat" + std::to_string(seat), scripts[seat - 1]));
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
