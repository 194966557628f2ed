// The rules a game is played by: each variant a switch of its own, all off in the game as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How far a jump reaches over its piece. The game's own jump is long and symmetric: over one piece
// anywhere along a line, landing as far beyond it as it was from the start. The short jump
// ("sauts courts") goes only over a neighbouring piece, onto the hole right beyond it.
enum class JumpReach : std::uint8_t { LongSymmetric, Short };

// How many branches each player moves in a two-player game: three, as the game always had it, or
// one, top against bottom, the other four branches left empty.
enum class TwoPlayerBranches : std::uint8_t { Three, One };

// Every machine of a room and every search judges moves by the same value. Each switch is
// independent of the others; all of them off is the game as it always was.
struct RuleSet {
    JumpReach jumps = JumpReach::LongSymmetric;
    // "Zone verrouillée": a piece that stands on its own target zone never leaves it again, by a
    // step or by any landing of a chain.
    bool goalLock = false;
    // "Anti-blocage": a player whose target zones are all full, each hole holding either a piece
    // of the zone's own branch or a piece that is not the player's, with at least one such
    // blocker, has finished. Asked of every player still playing after each turn.
    bool antiBlock = false;
    TwoPlayerBranches twoPlayerBranches = TwoPlayerBranches::Three;

    friend bool operator==(const RuleSet&, const RuleSet&) = default;
};

// The rules of the game as it always was.
inline constexpr RuleSet DefaultRules{};

namespace rule_set_detail {
constexpr std::array<RuleSet, 16> everyRuleSet() {
    std::array<RuleSet, 16> sets{};
    for (int i = 0; i < 16; ++i) {
        sets[static_cast<std::size_t>(i)] = RuleSet{(i & 1) ? JumpReach::Short : JumpReach::LongSymmetric, (i & 2) != 0,
                                                     (i & 4) != 0, (i & 8) ? TwoPlayerBranches::One : TwoPlayerBranches::Three};
    }
    return sets;
}
}  // namespace rule_set_detail

// Every rule set the game can play by, for whatever must hold under each: the default first.
inline constexpr std::array<RuleSet, 16> KnownRuleSets = rule_set_detail::everyRuleSet();

// The rating list's game: two players of one branch each, short jumps, locked goals, anti-blocage.
inline constexpr RuleSet RatingListRules{JumpReach::Short, true, true, TwoPlayerBranches::One};

// The switches that differ from the default, as one word of lower-case names joined by commas,
// always in the order short, lock, antiblock, onebranch: empty for the default rules.
std::string ruleSetWord(const RuleSet& rules);
// Reads what ruleSetWord wrote, the names in any order; nothing for an empty word, an unknown
// switch, or one named twice.
std::optional<RuleSet> readRuleSetWord(std::string_view word);
