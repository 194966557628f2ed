// One `go`: the level's choice within the limits given, a quick one kept ready, repetitions avoided.
#include "ccp/turn_search.h"

#include <algorithm>
#include <chrono>

#include "engine/levels.h"
#include "engine/search_context.h"

namespace ccp {
namespace {

using Clock = std::chrono::steady_clock;

// Work units between two looks at the clock and at `stop`: well under a millisecond's worth.
constexpr std::uint32_t Slice = 256;

// The turn does not bring back a position already met in this game.
bool fresh(const MatchRecord& record, const TurnPath& path) {
    // Only the two end holes go into the question, so two paths between the same holes get the
    // same answer. A count of 1 still passes, 2 does not.
    return record.timesSeenAfter(TurnMove{path.start(), path.end()}) < 2;
}

}  // namespace

int thinkingTime(const SearchLimits& limits) {
    // A move time wins over the clock. The margin is an eighth, at least 25 ms: 1000 gives 875,
    // 100 gives 75, and 20 gives 1, since the result never falls below 1.
    if (limits.moveTime >= 0) return std::max(1, limits.moveTime - std::max(25, limits.moveTime / 8));
    // 60000 ms left gives 2000; under 30 ms the division gives 0, raised to 1.
    if (limits.ownTime >= 0) return std::max(1, limits.ownTime / 30);
    return -1;
}

std::vector<JudgedTurn> judgedTurns(const GameState& game) {
    const engine::Weights weights;
    engine::SearchContext context(game, weights, RatingListRules);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    moves.resize(static_cast<std::size_t>(context.playerTurns(moves.data())));
    std::vector<JudgedTurn> judged;
    for (const TurnMove move : moves) {
        // The value is taken between make and unmake; the path is asked for only after unmake, on
        // the board the turn starts from.
        context.position.make(move);
        const int value = context.evaluate(1);
        // Widened before the multiplication, which could overflow an int. A value of three times
        // the distance weight becomes 300.
        context.position.unmake(move);
        // A finish scores beyond any race: kept within what a line can print as a count.
        const std::int64_t hundredths = std::int64_t{value} * 100 / weights.distance;
        judged.push_back({context.generator.pathOf(context.position.board(), move),
                          static_cast<int>(std::clamp<std::int64_t>(hundredths, -1'000'000'000, 1'000'000'000))});
    }
    // Stable, so turns of equal score keep the order they were generated in.
    std::stable_sort(judged.begin(), judged.end(), [](const JudgedTurn& a, const JudgedTurn& b) { return a.score > b.score; });
    return judged;
}

SearchReport searchTurn(const MatchRecord& record, engine::Level level, std::uint32_t seed, const SearchLimits& limits,
                        const std::atomic<bool>& stop, const std::function<void(const SearchReport&)>& progress) {
    const Clock::time_point begun = Clock::now();
    const int time = thinkingTime(limits);
    const auto late = [&] { return time >= 0 && Clock::now() - begun >= std::chrono::milliseconds(time); };

    const std::vector<JudgedTurn> judged = judgedTurns(record.game());
    SearchReport report;
    if (judged.empty()) return report;
    const auto scoreOf = [&](const TurnPath& path) {
        for (const JudgedTurn& j : judged)
            if (j.path.start() == path.start() && j.path.end() == path.end()) return j.score;
        return 0;
    };
    // The list is best first, so the first fresh turn found is the best fresh one. When every turn
    // repeats a position, the best of all is taken.
    const auto quick = std::find_if(judged.begin(), judged.end(), [&](const JudgedTurn& j) { return fresh(record, j.path); });
    const JudgedTurn& first = quick != judged.end() ? *quick : judged.front();
    report.path = first.path;
    report.score = first.score;
    report.depth = 1;
    report.nodes = judged.size();
    if (limits.depth == 1) return report;
    progress(report);

    engine::Thinker thinker(record.game(), level, seed, RatingListRules);
    bool done = false;
    // The limits are looked at only between slices, so the last slice may run past them. The node
    // limit counts the thinker's work alone, without the judged turns.
    while (!done && !stop.load() && !late() && (limits.nodes == 0 || thinker.workDone() < limits.nodes))
        done = thinker.think(Slice);
    report.nodes = judged.size() + thinker.workDone();
    // An unfinished thinker is not asked for its choice: the quick turn stands.
    if (!done) return report;
    const TurnPath chosen = thinker.choice();
    if (!chosen.empty() && fresh(record, chosen)) {
        report.path = chosen;
        report.score = scoreOf(chosen);
        // The depth reported is the one set for the level, not one measured during the search.
        const engine::LevelSettings settings = engine::settingsFor(level, 2);
        report.depth = settings.contestedPlan ? settings.contested.maxDepth : 1;
    }
    return report;
}

}  // namespace ccp
