// The online game tests' shared steps: the scripts of a planned game, two machines played to the end.
#include "tests/online_game/online_game_fixture.h"

#include "tests/online/bot_player.h"

namespace onlinegame {

// Every move but number `index`, counted from 0, is the engine's. At `index` the first whole turn
// of the player to move that differs from `avoided` is taken; if there is none, the engine's turn
// stands.
PlannedGame planWithOtherTurn(int moves, std::size_t index, const std::vector<std::int16_t>& avoided) {
    return planGame(2, moves, [&](const GameState& game, std::size_t at) {
        if (at != index) return engineTurn(game, at);
        for (const std::vector<std::int16_t>& turn : wholeTurns(game, game.currentPlayer))
            if (turn != avoided) return turn;
        return engineTurn(game, at);
    });
}

// `played` needs two moves when `agree` is true, one otherwise. Each move is added to both
// scripts, as an own move on the machine that plays it and a remote one on the other, so the two
// stay in step.
void scriptTakeBackOfTheGuestsMove(TwinScript& host, TwinScript& guest, const PlannedGame& played,
                                   const std::vector<std::int16_t>& takenBack, bool agree) {
    const auto& m = played.moves;
    host.setUp(played.names);
    host.ownMove(m[0].path);
    guest.remoteMove(m[0].path);
    guest.ownMove(takenBack);
    host.remoteMove(takenBack);
    host.menuAtOwnTurn(4);
    guest.answer(agree);
    // After a refusal the guest's move stands, and neither script gets a replacement.
    if (!agree) return;
    guest.ownMove(m[1].path);
    host.remoteMove(m[1].path);
}

std::vector<TwinScript> scriptsFrom(const PlannedGame& plan, std::size_t from, bool setUp) {
    // One script per name; seats count from 1, so seat n has `scripts[n - 1]`.
    std::vector<TwinScript> scripts(plan.names.size(), TwinScript(testsupport::templateBoard()));
    const bool otherRules = plan.rules != DefaultRules;
    if (setUp) scripts[0].setUp(plan.names, otherRules ? SummaryShot : std::string());
    // Guests start at seat 2: the host's summary is already asked for in its setup.
    if (otherRules)
        for (std::size_t seat = 2; seat <= scripts.size(); ++seat) scripts[seat - 1].rulesSummary(SummaryShot);
    for (std::size_t i = from; i < plan.moves.size(); ++i) {
        const PlannedMove& move = plan.moves[i];
        const bool last = i + 1 == plan.moves.size();
        for (std::size_t seat = 1; seat <= scripts.size(); ++seat) {
            TwinScript& script = scripts[seat - 1];
            const bool mine = static_cast<int>(seat) == move.seat;
            // The save is added before the move itself, so the copy shows the game without its
            // last move. In a plan of 10 moves that is at `i` = 9, on every seat's machine.
            if (last && mine) script.saveAtOwnTurn(CopyName);
            if (last && !mine) script.saveDuringNextShow(CopyName);
            if (mine)
                script.ownMove(move.path);
            else
                script.remoteMove(move.path);
        }
    }
    return scripts;
}

std::vector<std::string> OnlineGameTest::playOnTwoMachines(const TwinScript& host, const TwinScript& guest,
                                                           const std::vector<std::string>& names, int hostStatus,
                                                           int guestStatus, const std::string& expectedCopy) {
    // Both references stay good although the second call grows `twins_`, because the vector holds
    // pointers to the machines and not the machines themselves.
    Twin& hostTwin = twin("host", host.text());
    Twin& guestTwin = twin("guest", guest.text());
    // The "5" is passed as `--wait` to both machines; `Bound` below limits how long the test
    // itself waits for each to end.
    startAll({&hostTwin, &guestTwin}, names, "5");
    EXPECT_EQ(hostTwin.wait(Bound), hostStatus) << hostTwin.err();
    EXPECT_EQ(guestTwin.wait(Bound), guestStatus) << guestTwin.err();
    for (Twin* machine : {&hostTwin, &guestTwin}) {
        EXPECT_EQ(machine->file(CopyName), expectedCopy) << machine->err();
        // A machine that waited in vain says for whom.
        if (machine->err().find("rien n'est venu") == std::string::npos) {
            // Any other machine must have written nothing to its error output, even if it ended
            // with the expected status.
            EXPECT_EQ(machine->err(), "");
        }
    }
    // Both machines must have recorded the same events in the same order, so either log can stand
    // for the game.
    const std::vector<std::string> log = hostTwin.recordedEvents();
    EXPECT_EQ(guestTwin.recordedEvents(), log);
    return log;
}

}  // namespace onlinegame
