// The computer players: one turn's thinking, a race plan or a look one turn ahead, as the level says.
#include <optional>

#include "engine/engine.h"
#include "engine/levels.h"
#include "engine/one_turn.h"
#include "engine/race_search.h"
#include "engine/search_context.h"

namespace engine {
namespace {

// Nobody can get in the way any more: no piece of an opponent still playing stands nearer to
// any of the player's target zones than the player's own piece bound for it.
bool wayIsClear(const SearchContext& context) {
    const Position& position = context.position;
    const Distances& distances = context.distances;
    const Board& board = position.board();
    for (int hole = 1; hole <= HoleCount; ++hole) {
        // An opponent's piece on one of the player's target zones must be let out first.
        const int branch = board[hole].occupant;
        const int owner = position.ownerAt(hole);
        if (owner == 0 || owner == context.player || !position.playing(owner)) continue;
        for (int own = 1; own <= BranchCount; ++own)
            if (position.owners()[own] == context.player && distances.inTarget(own, hole) && branch != own) return false;
    }
    for (int other = 1; other <= position.playerCount(); ++other) {
        if (other == context.player || !position.playing(other)) continue;
        for (int j = 0; j < position.pieceCount(other); ++j) {
            const int theirs = position.pieces(other)[j];
            for (int i = 0; i < position.pieceCount(context.player); ++i) {
                const int mine = position.pieces(context.player)[i];
                const int branch = board[mine].occupant;
                if (distances(branch, theirs) < distances(branch, mine)) return false;
            }
        }
    }
    return true;
}

}  // namespace

struct ThinkerState {
    ThinkerState(const GameState& game, const LevelSettings& levelSettings, std::uint32_t seed, const RuleSet& rules)
        : settings(levelSettings), context(game, settings.weights, rules) {
        // A player number no table holds (only a damaged file could give one) has no turn to play.
        if (game.currentPlayer < 1 || game.currentPlayer > MaxPlayers) {
            done = true;
            return;
        }
        if (settings.racePlan && wayIsClear(context))
            race.emplace(context, settings.race, seed);
        else if (settings.contestedPlan)
            race.emplace(context, settings.contested, seed);
        else
            oneTurn.emplace(context, settings.oneTurn, seed);
    }

    LevelSettings settings;
    SearchContext context;
    std::optional<OneTurnChoice> oneTurn;
    std::optional<RaceSearch> race;
    bool done = false;
    TurnPath path;
};

Thinker::Thinker(const GameState& game, Level level, std::uint32_t seed) : Thinker(game, level, seed, game.rules) {}
Thinker::Thinker(const GameState& game, const LevelSettings& settings, std::uint32_t seed)
    : Thinker(game, settings, seed, game.rules) {}
Thinker::Thinker(const GameState& game, Level level, std::uint32_t seed, const RuleSet& rules)
    : Thinker(game, settingsFor(level, game.playerCount), seed, rules) {}
Thinker::Thinker(const GameState& game, const LevelSettings& settings, std::uint32_t seed, const RuleSet& rules)
    : state_(std::make_unique<ThinkerState>(game, settings, seed, rules)) {}
Thinker::~Thinker() = default;
Thinker::Thinker(Thinker&&) noexcept = default;
Thinker& Thinker::operator=(Thinker&&) noexcept = default;

bool Thinker::think(std::uint32_t workUnits) {
    ThinkerState& s = *state_;
    if (s.done) return true;
    const std::uint64_t until = s.context.work + workUnits;
    const bool over = s.race ? s.race->run(until) : s.oneTurn->run(until);
    if (!over) return false;
    const TurnMove best = s.race ? s.race->best() : s.oneTurn->best();
    if (best != Pass) s.path = s.context.generator.pathOf(s.context.position.board(), best);
    s.done = true;
    return true;
}

TurnPath Thinker::choice() const { return state_->done ? state_->path : TurnPath{}; }

std::uint64_t Thinker::workDone() const { return state_->context.work; }

TurnPath chooseTurn(const GameState& game, Level level, std::uint32_t seed) {
    return chooseTurn(game, level, seed, game.rules);
}

TurnPath chooseTurn(const GameState& game, Level level, std::uint32_t seed, const RuleSet& rules) {
    Thinker thinker(game, level, seed, rules);
    while (!thinker.think(1u << 20)) {
    }
    return thinker.choice();
}

}  // namespace engine
