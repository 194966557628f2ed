// The computer players: a search of our own over the rules that chooses the current player's turn.
#pragma once

#include <cstdint>
#include <memory>

#include "rules/game_state.h"
#include "rules/move_generation.h"
#include "rules/rule_set.h"

namespace engine {

// "débutant", "moyen", "fort".
enum class Level : int { Beginner = 1, Medium = 2, Strong = 3 };

struct ThinkerState;
struct LevelSettings;  // engine/levels.h: what a level may look at

// Thinks about the current player's turn in slices, so that a browser page stays responsive.
// The choice depends only on the position (board, owners, active flags, current player, player
// count, whether someone has won), the rules, the level and the seed, never on the clock or on the
// slices. Every turn it looks at is one the rules allow.
class Thinker {
public:
    // The current player to move, under the game's own rules (game.rules).
    Thinker(const GameState& game, Level level, std::uint32_t seed);
    // Under rules given apart from the game's.
    Thinker(const GameState& game, Level level, std::uint32_t seed, const RuleSet& rules);
    // With settings of one's own (the tests and benchmarks use smaller budgets).
    Thinker(const GameState& game, const LevelSettings& settings, std::uint32_t seed);
    Thinker(const GameState& game, const LevelSettings& settings, std::uint32_t seed, const RuleSet& rules);
    ~Thinker();
    Thinker(Thinker&&) noexcept;
    Thinker& operator=(Thinker&&) noexcept;

    // Does about that much work, then returns; true once the choice is made. A unit is about one
    // position looked at or two turns generated (bench/engine_speed prints how many a millisecond
    // holds); a slice may run over by one step: one position's turns, or choosing the positions a
    // race plan keeps for its next layer.
    bool think(std::uint32_t workUnits);
    // The chosen whole turn: the start hole, then each landing. Empty while thinking, and when the
    // current player has no turn to play at all.
    TurnPath choice() const;
    // The work done so far, for the benchmarks.
    std::uint64_t workDone() const;

private:
    std::unique_ptr<ThinkerState> state_;
};

// Thinks to the end, under the game's own rules or under those given.
TurnPath chooseTurn(const GameState& game, Level level, std::uint32_t seed);
TurnPath chooseTurn(const GameState& game, Level level, std::uint32_t seed, const RuleSet& rules);

}  // namespace engine
