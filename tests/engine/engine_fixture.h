// Games and positions for the engine tests: new games from the template, random play, and the
// rules' own check of a chosen turn.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/levels.h"
#include "rules/game_state.h"

namespace engine_test {

// A new game under `rules`: their branches, and the board they start from.
GameState newGame(int playerCount, const RuleSet& rules = DefaultRules);

// The game after `turns` random whole turns from the template.
GameState randomlyPlayed(int playerCount, int turns, std::uint32_t seed, const RuleSet& rules = DefaultRules);

// Whether `path` is a whole turn the current player may play: one of their own pieces, every
// hop allowed by checkMove under the game's rules onto an empty hole, a step only as the whole turn.
::testing::AssertionResult isLegalTurn(const GameState& game, const TurnPath& path);

// Plays the path on the board (each hop in turn).
void play(GameState& game, const TurnPath& path);

// Plays the computer's turns at `settings` until the game ends or `cap` turns have passed, and
// returns how many it played. A turn the rules refuse fails the calling test and stops the game.
int playComputerTurns(GameState& game, const engine::LevelSettings& settings, std::mt19937& random, int cap);

// A level small enough for the sanitizer builds: one turn ahead at most, no race plan.
engine::LevelSettings quickSettings(int playerCount);
// The strong level's searches (the race plans) on a small budget.
engine::LevelSettings smallStrongSettings(int playerCount);

}  // namespace engine_test
