// The player setup dialog: how many play, their names, and which branch each moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/rule_set.h"

// Called with the cursor hidden; returns with it hidden, drawing colour 15, the summary on screen.
// The branches are given as `rules` give them; rules other than the game's own are named below
// the summary.
void playerSetupDialog(BranchOwners& owners, std::int16_t& playerCount, ActiveFlags& flags, PlayerNames& names,
                       const RuleSet& rules = DefaultRules);

// The summary alone, until its OK is clicked: the setup's frame, each branch with its player, the
// rules below them. Called with the cursor hidden; returns with it hidden.
void showPlayerSummary(const BranchOwners& owners, const PlayerNames& names, const RuleSet& rules);

// The lines that name rules other than the game's own below the summary: "Règles :" and the name
// of each rule chosen, joined by commas, each line within `width` characters; none for the
// game's own rules.
std::vector<std::string> ruleLines(const RuleSet& rules, std::size_t width);

// Count button `choice` (0..3 for 2, 3, 4, 6 players) chosen: names emptied, cursor on line 1.
void applyCountChoice(std::int16_t choice, PlayerNames& names, std::int16_t& cursor);
// Moves the red name line one up or down; checks no bounds.
void moveNameCursor(bool up, std::int16_t& cursor, const PlayerNames& names);
