// The path of the move a player is making, hole by hole, as each click's outcome is applied.
#include "rules/clicked_path.h"

void ClickedPath::follow(const ClickOutcome& outcome) {
    switch (outcome.kind) {
        case ClickKind::Nothing: return;
        case ClickKind::Selected: holes_.assign(1, outcome.to); return;
        case ClickKind::Deselected: holes_.clear(); return;
        case ClickKind::Moved:
        case ClickKind::Jumped:
        case ClickKind::ChainEnded:
        case ClickKind::JumpedAndEnded:
            // A move goes on from where the path stands; one that does not (a turn begun with its
            // piece already picked up) starts its path where the piece was.
            if (holes_.empty() || holes_.back() != outcome.from) holes_.assign(1, outcome.from);
            if (outcome.to != outcome.from) holes_.push_back(outcome.to);
            return;
    }
}
