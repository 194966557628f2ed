// What each level of play may look at: search depth, work budgets, the race plan and chance.
#pragma once

#include "engine/engine.h"
#include "engine/evaluation.h"
#include "engine/race_search.h"
#include "engine/tree_search.h"

namespace engine {

struct LevelSettings {
    Weights weights;
    TreeSettings tree;
    bool racePlan = false;  // plan the race alone once nobody stands in the way
    RaceSettings race;
};

LevelSettings settingsFor(Level level);

}  // namespace engine
