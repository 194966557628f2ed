// What each level of play may look at: one turn ahead or race plans, their size, and chance.
#pragma once

#include "engine/engine.h"
#include "engine/evaluation.h"
#include "engine/one_turn.h"
#include "engine/race_search.h"

namespace engine {

struct LevelSettings {
    Weights weights;
    OneTurnSettings oneTurn;  // the choice when no race plan is made
    bool racePlan = false;  // plan the race alone once nobody stands in the way
    RaceSettings race;
    // Plan the race with the others racing too while they may still get in the way, instead of
    // looking one turn ahead.
    bool contestedPlan = false;
    RaceSettings contested;
};

// A level's settings for a game of `playerCount` players.
LevelSettings settingsFor(Level level, int playerCount);

}  // namespace engine
