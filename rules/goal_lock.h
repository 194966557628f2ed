// The locked goal: once a piece stands on its own target zone, every later move stays inside it.
#pragma once

#include "rules/board.h"
#include "rules/rule_set.h"

// True when the rules let the piece of `branch` go from `from` to `to` as far as the lock is
// concerned: always without the lock, and with it unless it leaves the branch's target zone.
// A stray occupant (a damaged file's) has no target zone and so no lock.
constexpr bool lockAllows(const RuleSet& rules, int branch, int from, int to) {
    if (!rules.goalLock || branch < 1 || branch > BranchCount) return true;
    return !inTargetZone(branch, from) || inTargetZone(branch, to);
}
