// Where "Annuler" goes back to in a game with computer seats: a whole round, not one move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "rules/move_record.h"

// The turn of the record to take back, with every later one: while a person is to move, their own
// last turn, so that the computers' replies go with it; while a computer is, the last turn a
// person played. Nothing when no such turn stands.
std::optional<std::size_t> roundTakeBack(const MoveRecord& record, std::int16_t toMove,
                                         const std::function<bool(std::int16_t seat)>& isPerson);
