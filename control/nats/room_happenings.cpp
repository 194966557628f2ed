// The room's log as the game sees it: each event the rules apply becomes a happening.
#include "control/nats/room_happenings.h"

#include <algorithm>

void RoomHappenings::take(std::uint64_t seq, const std::string& text) {
    std::lock_guard lock(mutex_);
    if (seq <= room_.lastSeq()) return;
    if (std::optional<RoomHappening> happening = judge(seq, text)) list_.push_back(std::move(*happening));
    changed_.notify_all();
}

std::optional<RoomHappening> RoomHappenings::next(std::uint64_t after, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    auto found = [&] {
        return std::find_if(list_.begin(), list_.end(), [&](const RoomHappening& h) { return h.seq > after; });
    };
    changed_.wait_for(lock, timeout, [&] { return found() != list_.end(); });
    const auto it = found();
    if (it == list_.end()) return std::nullopt;
    return *it;
}

bool RoomHappenings::agreed(std::uint64_t request) const {
    std::lock_guard lock(mutex_);
    return agreed_.contains(request);
}

std::optional<RoomHappening> RoomHappenings::judge(std::uint64_t seq, const std::string& text) {
    const std::optional<RoomEvent> event = text.empty() ? std::nullopt : decodeEvent(text);
    if (!event) {
        room_.skip(seq);
        return std::nullopt;
    }
    const int movesBefore = room_.movesPlayed();
    const std::optional<UndoRequest> request = room_.undoRequest();
    const Verdict verdict = room_.apply(*event, seq).verdict;
    // This room follows the client's, which has read the log again before handing such a move on:
    // left out of the log, it would make every later event look based on something else.
    if (verdict == Verdict::Diverged) room_.skip(seq);
    if (verdict != Verdict::Accepted) return std::nullopt;
    RoomHappening happening;
    happening.seq = seq;
    happening.seat = event->seat;
    switch (event->kind) {
        case EventKind::Move:
            happening.kind = RoomHappening::Kind::Move;
            happening.path = event->path;
            break;
        case EventKind::UndoAsk:
        case EventKind::UndoYes:
            if (room_.movesPlayed() >= movesBefore) return std::nullopt;
            agreed_.insert(event->kind == EventKind::UndoAsk ? seq : request->askSeq);
            happening.kind = RoomHappening::Kind::TakeBack;
            break;
        case EventKind::Resign: happening.kind = RoomHappening::Kind::Resign; break;
        case EventKind::Pass: happening.kind = RoomHappening::Kind::Pass; break;
        case EventKind::End: happening.kind = RoomHappening::Kind::Closed; break;
        default: return std::nullopt;
    }
    happening.after = room_.game();
    return happening;
}
