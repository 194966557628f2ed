// Planned games: each turn the bot's choice, applied by the same room rules every machine applies.
#include "tests/online_game/planned_game.h"

#include "engine/engine.h"
#include "online/room/room_state.h"
#include "tests/online/room_bot.h"
#include "tests/support/template_file.h"

namespace onlinegame {

// The engine's number for the turn is index + 1, so move 0 passes 1. Only the first `length`
// entries of `holes` belong to the path.
std::vector<std::int16_t> engineTurn(const GameState& game, std::size_t index) {
    const TurnPath turn = engine::chooseTurn(game, engine::Level::Beginner, static_cast<std::uint32_t>(index + 1));
    return {turn.holes.begin(), turn.holes.begin() + turn.length};
}

PlannedGame planGame(int players, int maxMoves, const TurnChooser& choose, const RuleSet& rules) {
    PlannedGame plan;
    for (int seat = 1; seat <= players; ++seat) plan.names.push_back("J" + std::to_string(seat));
    // One key signs the start and the moves of every seat, so no claims are needed.
    const SeatKey key = SeatKey::generate();
    RoomState room(testsupport::templateBoard(), "plan");
    RoomEvent start = onlinetest::startEvent(key, players, plan.names, {});
    start.rules = rules;
    plan.rules = rules;
    // The start takes number 1, so the first move is applied as 2.
    std::uint64_t seq = 1;
    signEvent(start, "plan", key);
    room.apply(start, seq);
    while (!room.over() && static_cast<int>(plan.moves.size()) < maxMoves) {
        const int seat = room.game().currentPlayer;
        const std::vector<std::int16_t> path = choose(room.game(), plan.moves.size());
        // A path the room will not prepare ends the plan early, with `over` still false.
        std::optional<RoomEvent> move = room.prepareMove(seat, path);
        if (!move) break;
        signEvent(*move, "plan", key);
        // Stored before the room applies the move, so `before` is the position it starts from.
        plan.moves.push_back({seat, path, room.game()});
        if (room.apply(*move, ++seq).verdict != Verdict::Accepted) break;
    }
    plan.over = room.over();
    return plan;
}

GameState positionAfter(const PlannedGame& plan, std::size_t moves) {
    // With three planned moves, 2 gives the position before the last one; 3 throws
    // std::out_of_range, as the final position is not kept.
    return plan.moves.at(moves).before;
}

}  // namespace onlinegame
