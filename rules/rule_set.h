// The rules a game is played by: each variant a switch of its own, all off in the game as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How far a jump reaches over its piece. The game's own jump is long and symmetric: over one piece
// anywhere along a line, landing as far beyond it as it was from the start.
enum class JumpReach : std::uint8_t { LongSymmetric };

// Every machine of a room and every search judges moves by the same value. Further variants (the
// finish, the goal's holes) join as switches beside the jump's reach, each independent of the others.
struct RuleSet {
    JumpReach jumps = JumpReach::LongSymmetric;

    friend bool operator==(const RuleSet&, const RuleSet&) = default;
};

// The rules of the game as it always was.
inline constexpr RuleSet DefaultRules{};
// Every rule set the game can play by, for whatever must hold under each.
inline constexpr std::array KnownRuleSets{DefaultRules};

// The switches that differ from the default, as one word of lower-case names joined by commas:
// empty for the default rules.
std::string ruleSetWord(const RuleSet& rules);
// Reads what ruleSetWord wrote; nothing for an empty word, an unknown switch, or one named twice.
std::optional<RuleSet> readRuleSetWord(std::string_view word);
