// What each level of play may look at: one turn ahead or race plans, their size, and chance.
#include "engine/levels.h"

namespace engine {
namespace {

// The race: every step to go counts the same; a piece left on a zone that an opponent must fill
// is urged out before the opponent's pieces come, and one walled in there costs the game, as does
// walling in one of the last opponent's pieces left on the player's own target zone.
constexpr Weights RaceWeights{.distance = 8, .square = 0, .straggler = 0, .stragglerSlack = 0, .leftBehind = 40,
                              .opponents = 100, .shutInOwn = 2400, .shutInTheirs = 2400, .theirsLeftAtMost = 3};

// Plans of the player's own turns, every opponent answering with the turn that brings its piece
// nearest home (the others race too), `width` positions kept per layer and `depth` turns ahead.
void racePlans(LevelSettings& s, int width, int depth, std::uint64_t budget) {
    s.weights = RaceWeights;
    s.racePlan = true;
    s.contestedPlan = true;
    s.contested = RaceSettings{width, depth, budget, true, 1, 0};
}

}  // namespace

LevelSettings settingsFor(Level level, int playerCount) {
    LevelSettings s;
    switch (level) {
        case Level::Beginner:
            // One turn ahead, with about two steps' worth of chance on each turn.
            s.oneTurn = OneTurnSettings{2 * s.weights.distance};
            break;
        case Level::Medium:
            racePlans(s, 12, 3, 200'000);
            s.race = RaceSettings{12, 3, 200'000, false, 1, 0};
            break;
        case Level::Strong: {
            const bool crowded = playerCount >= 6;
            // Which of their equally good turns the racers take changes the board most: short
            // plans over a dozen of their possible futures beat one long plan. The race is won
            // against the leading opponent, whose progress counts half as much as one's own.
            // Six racers leave the most ways open between two turns: a wider plan keeps more.
            racePlans(s, crowded ? 40 : 30, 8, 400'000);
            s.contested.futures = 12;
            s.contested.rival = 50;
            // There the others' pieces come and go too fast to wall one in for good (no game
            // between computers was seen to stall), and the plain race is the faster one.
            if (crowded) s.weights.leftBehind = s.weights.shutInOwn = s.weights.shutInTheirs = 0;
            // Alone on the way home the plan looks to the end.
            s.race = RaceSettings{300, 40, 2'000'000, false, 1, 0};
            break;
        }
    }
    return s;
}

}  // namespace engine
