// What each level of play may look at: search depth, work budgets, the race plan and chance.
#include "engine/levels.h"

namespace engine {

LevelSettings settingsFor(Level level) {
    LevelSettings s;
    switch (level) {
        case Level::Beginner:
            // One turn ahead, with about a step's worth of chance on each turn.
            s.tree = TreeSettings{1, 0, 0, 2 * s.weights.distance, 12};
            break;
        case Level::Medium:
            s.tree = TreeSettings{2, 20'000, 200'000, 2, 16};
            break;
        case Level::Strong:
            s.tree = TreeSettings{4, 150'000, 1'500'000, 0, 18};
            s.racePlan = true;
            s.race = RaceSettings{300, 40, 2'000'000};
            break;
    }
    return s;
}

}  // namespace engine
