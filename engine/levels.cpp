// What each level of play may look at: search depth, work budgets, the race plan and chance.
#include "engine/levels.h"
#include <cstdlib>

namespace engine {

static int env(const char* name, int fallback) { return getenv(name) ? atoi(getenv(name)) : fallback; }

LevelSettings settingsFor(Level level) {
    LevelSettings s;
    s.weights.square = env("W_SQUARE", s.weights.square);
    s.weights.straggler = env("W_STRAGGLER", s.weights.straggler);
    s.weights.stragglerSlack = env("W_SLACK", s.weights.stragglerSlack);
    s.weights.leftBehind = env("W_LEFT", s.weights.leftBehind);
    s.weights.shutIn = env("W_SHUT", s.weights.shutIn);
    switch (level) {
        case Level::Beginner:
            // One turn ahead, with about a step's worth of chance on each turn.
            s.tree = TreeSettings{1, 0, 0, 2 * s.weights.distance, 12};
            break;
        case Level::Medium:
            s.tree = TreeSettings{2, 20'000, 200'000, 2, 16};
            break;
        case Level::Strong:
            s.tree = TreeSettings{env("T_DEPTH", 4), static_cast<std::uint64_t>(env("T_SOFT", 150'000)), static_cast<std::uint64_t>(env("T_HARD", 1'500'000)), 0, 18, env("T_FORWARD", 0) != 0};
            s.racePlan = true;
            s.race = RaceSettings{getenv("RACE_WIDTH") ? atoi(getenv("RACE_WIDTH")) : 300, getenv("RACE_DEPTH") ? atoi(getenv("RACE_DEPTH")) : 40, 2'000'000};
            break;
    }
    return s;
}

}  // namespace engine
