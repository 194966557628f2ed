// The room's log as one machine reads it: judged in order, read again once after a divergence,
// and turned into the happenings the game plays.
#include "online/room/room_log.h"

#include <algorithm>

namespace {

// How many recent judgements the log keeps for the events their senders wait on.
constexpr std::size_t RememberedJudgements = 512;

}  // namespace

// Board and name are kept as members because startAgain builds a fresh state from them.
RoomLog::RoomLog(const Board& templateBoard, const std::string& roomName)
    : templateBoard_(templateBoard), roomName_(roomName), state_(templateBoard, roomName) {}

// Forgets all that was read, but divergedAt_ and replays_ stay: take sets them just before calling
// this and they describe the reading itself, not the room.
void RoomLog::startAgain() {
    state_ = RoomState(templateBoard_, roomName_);
    log_.clear();
    happenings_.clear();
    agreed_.clear();
    judgements_.clear();
    textSeqs_.clear();
}

// Judges the record as take would, but remembers no judgements, so settled and judgementAt know
// nothing of these events. Refused ones stay in the log as well, to keep it whole for the next
// record.
void RoomLog::follow(const std::vector<LoggedEvent>& known) {
    for (const LoggedEvent& entry : known) {
        const std::optional<RoomEvent> event = entry.text.empty() ? std::nullopt : decodeEvent(entry.text);
        if (!event) {
            state_.skip(entry.seq);
            log_.push_back(entry);
            continue;
        }
        const int movesBefore = state_.movesPlayed();
        const std::optional<UndoRequest> requestBefore = state_.undoRequest();
        const Judgement judgement = state_.apply(*event, entry.seq);
        if (judgement.verdict == Verdict::Diverged) {
            // One divergence drops the whole record, including the entries already followed, and
            // leaves the log as if nothing had been read.
            startAgain();
            return;
        }
        log_.push_back(entry);
        if (judgement.verdict == Verdict::Accepted) noteHappening(*event, entry.seq, movesBefore, requestBefore);
    }
}

Reading RoomLog::take(std::uint64_t seq, const std::string& text) {
    // Returns before anything is recorded, so a message delivered twice neither lengthens the log
    // nor replaces its first judgement.
    if (seq <= state_.lastSeq()) return Reading::Refused;
    const std::optional<RoomEvent> event = text.empty() ? std::nullopt : decodeEvent(text);
    if (!event) {
        state_.skip(seq);
        // Stored with an empty text, which follow skips without trying to decode it again.
        log_.push_back({seq, {}});
        remember(seq, text, {Verdict::Refused, "no event"});
        return Reading::Refused;
    }
    // Both are taken before apply changes the state: noteHappening compares the move count with
    // the new one, and needs the request that a final yes may have closed.
    const int movesBefore = state_.movesPlayed();
    const std::optional<UndoRequest> requestBefore = state_.undoRequest();
    Judgement judgement = state_.apply(*event, seq);
    if (judgement.verdict == Verdict::Diverged) {
        if (divergedAt_ != seq) {
            divergedAt_ = seq;
            ++replays_;
            startAgain();
            return Reading::ReadAgain;
        }
        state_.skip(seq);
        // Whoever waits on this text is told Refused, with the reason apply gave, and the move
        // makes no happening.
        judgement.verdict = Verdict::Refused;
    }
    log_.push_back({seq, text});
    remember(seq, text, judgement);
    if (judgement.verdict != Verdict::Accepted) return Reading::Refused;
    noteHappening(*event, seq, movesBefore, requestBefore);
    return Reading::Applied;
}

void RoomLog::remember(std::uint64_t seq, const std::string& text, const Judgement& judgement) {
    // The map is ordered by sequence, so its first entry is the oldest and is the one dropped when
    // a 513th comes in.
    judgements_[seq] = judgement;
    // Unreadable messages can arrive with an empty text, which would not tell one from another, so
    // they are found by sequence only.
    if (!text.empty()) textSeqs_[text] = seq;
    while (judgements_.size() > RememberedJudgements) judgements_.erase(judgements_.begin());
    if (textSeqs_.size() > RememberedJudgements) textSeqs_.clear();
}

void RoomLog::noteHappening(const RoomEvent& event, std::uint64_t seq, int movesBefore,
                            const std::optional<UndoRequest>& requestBefore) {
    RoomHappening happening;
    happening.seq = seq;
    happening.seat = event.seat;
    switch (event.kind) {
        case EventKind::Move:
            happening.kind = RoomHappening::Kind::Move;
            happening.path = event.path;
            break;
        case EventKind::UndoAsk:
        case EventKind::UndoYes:
            // Only the event that completes the agreement takes the move back.
            if (state_.movesPlayed() >= movesBefore) return;
            // An ask that needs no further consent is itself the request, and its target is the
            // move. A yes targets the request, so the move comes from requestBefore, read
            // unchecked: an accepted yes must have had an open request. With move 12, ask 15 and
            // the last yes 16, agreed_ gains 15, takenBack is 12 and seq is 16.
            agreed_.insert(event.kind == EventKind::UndoAsk ? seq : requestBefore->askSeq);
            happening.takenBack = event.kind == EventKind::UndoAsk ? event.target : requestBefore->moveSeq;
            happening.kind = RoomHappening::Kind::TakeBack;
            break;
        case EventKind::Resign: happening.kind = RoomHappening::Kind::Resign; break;
        case EventKind::Pass: happening.kind = RoomHappening::Kind::Pass; break;
        case EventKind::End: happening.kind = RoomHappening::Kind::Closed; break;
        // Start, claim, handover and a refused undo are applied to the state but give the game
        // nothing to play.
        default: return;
    }
    // The game with this event already in it, taken before the next event is applied.
    happening.after = state_.game();
    happenings_.push_back(std::move(happening));
}

std::optional<RoomHappening> RoomLog::happeningAfter(std::uint64_t after) const {
    // Happenings are appended in reading order, so the first match is the next to play. Searching
    // by sequence rather than by index lets a caller go on from its place after the log was read
    // again.
    const auto it = std::find_if(happenings_.begin(), happenings_.end(),
                                 [&](const RoomHappening& h) { return h.seq > after; });
    if (it == happenings_.end()) return std::nullopt;
    return *it;
}

std::optional<Settled> RoomLog::settled(const std::string& text) const {
    // The text includes the signature, so only the very same signed event is found, not a like one
    // from another seat.
    const auto found = textSeqs_.find(text);
    if (found == textSeqs_.end()) return std::nullopt;
    const std::optional<Judgement> judged = judgementAt(found->second);
    return Settled{found->second, judged ? *judged : Judgement{Verdict::Refused, "judged long ago"}};
}

// Nothing for a sequence take never recorded, and for one pushed out by 512 later ones.
std::optional<Judgement> RoomLog::judgementAt(std::uint64_t seq) const {
    const auto found = judgements_.find(seq);
    if (found == judgements_.end()) return std::nullopt;
    return found->second;
}
