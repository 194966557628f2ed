// An online game under the rules the host chose: the guests, started without them, take them from
// the room's start, play by them and save the game under them, as the host does.
#include <gtest/gtest.h>

#include "files/game_file.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

class GameUnderRules : public OnlineGameTest {};

TEST_F(GameUnderRules, EveryMachinePlaysByTheHostsRules) {
    const PlannedGame plan = planGame(2, 1000, engineTurn, RatingListRules);
    ASSERT_TRUE(plan.over);
    const std::vector<TwinScript> scripts = scriptsFrom(plan, 0, true);
    Twin& host = twin("host", scripts[0].text());
    Twin& guest = twin("guest", scripts[1].text());
    startAll({&host, &guest}, plan.names, "60", {"--saut-court", "--verrouillee", "--antiblocage", "--une-branche"});
    const std::string expected = gameFileText(positionAfter(plan, plan.moves.size() - 1));
    ASSERT_EQ(expected.substr(0, expected.find("\r\n")), "*Ne pas modifier* rules=short,lock,antiblock,onebranch");
    for (Twin* machine : {&host, &guest}) {
        EXPECT_EQ(machine->wait(Bound), 0) << machine->err();
        EXPECT_EQ(machine->file(CopyName), expected) << machine->err();
    }
    EXPECT_EQ(guest.recordedEvents(), host.recordedEvents());
}

}  // namespace
}  // namespace onlinegame
