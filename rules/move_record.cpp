// The game's one move record: turns kept as they are played, and taken back to an earlier one.
#include "rules/move_record.h"

#include <utility>

void MoveRecord::begin(const GamePosition& start) {
    start_ = start;
    turns_.clear();
    takeBacks_.clear();
    turnsPlayed_ = 0;
}

void MoveRecord::addTurn(RecordedTurn turn) {
    turns_.push_back(std::move(turn));
    ++turnsPlayed_;
}

void MoveRecord::takeBackTo(std::size_t index) {
    if (index >= turns_.size()) return;
    const auto first = turns_.begin() + static_cast<std::ptrdiff_t>(index);
    takeBacks_.push_back({index, {std::make_move_iterator(first), std::make_move_iterator(turns_.end())}, turnsPlayed_});
    turns_.erase(first, turns_.end());
}

std::optional<std::size_t> MoveRecord::lastTurnWhere(const std::function<bool(std::int16_t seat)>& wanted) const {
    for (std::size_t index = turns_.size(); index-- > 0;)
        if (wanted(turns_[index].seat)) return index;
    return std::nullopt;
}

GamePosition positionBeforeTurn(const GamePosition& ended, const std::vector<std::int16_t>& path) {
    GamePosition before = ended;
    if (path.empty() || !isHoleNumber(path.front()) || !isHoleNumber(path.back())) return before;
    // Emptied first, so that a chain that came back to its start hole leaves the piece there.
    const std::int16_t piece = before.occupants[path.back()];
    before.occupants[path.back()] = EmptyHole;
    before.occupants[path.front()] = piece;
    return before;
}
