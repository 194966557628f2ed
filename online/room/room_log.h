// The room's log as one machine reads it: each message judged by the rules in order, the rule for
// reading again after a divergence, and what the game is to see of each event the rules applied.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "online/room/online_room.h"
#include "online/room/resume_record.h"
#include "online/room/room_keys.h"
#include "online/room/room_state.h"

// What became of a message read.
enum class Reading {
    Applied,   // the rules applied it
    Refused,   // the rules refused it, or it held no readable event: it takes its place as nothing
    ReadAgain, // this machine was out of step with a mover: the log is read again from its start
};

// What the log made of a text some machine published.
struct Settled {
    std::uint64_t seq = 0;
    Judgement judgement;
};

class RoomLog {
public:
    RoomLog(const Board& templateBoard, const std::string& roomName);

    // Follows a resume record's log again, before any message is read; a record this machine cannot
    // follow (a damaged file) is of no use, and the log is then read from its start.
    void follow(const std::vector<LoggedEvent>& known);

    // The message stored at `seq`, opened (empty when it held no readable event). A move made from
    // another position makes this machine read the whole log again; met a second time, the mover
    // was the one out of step, and the move takes its place in the log as nothing. Messages at or
    // before the last one read are no news.
    Reading take(std::uint64_t seq, const std::string& text);

    const RoomState& state() const { return state_; }
    // The first happening after `after`, if the log holds one yet.
    std::optional<RoomHappening> happeningAfter(std::uint64_t after) const;
    // The take-back asked at `request` was agreed by every machine.
    bool agreed(std::uint64_t request) const { return agreed_.contains(request); }
    // What became of `text`, when this log read it lately.
    std::optional<Settled> settled(const std::string& text) const;
    // The judgement of the message at `seq`, when it is one of the last read.
    std::optional<Judgement> judgementAt(std::uint64_t seq) const;
    // Every message read, for the resume record.
    const std::vector<LoggedEvent>& messages() const { return log_; }
    // The room holds as many messages as the server keeps of one: no event can come any more.
    bool full() const { return static_cast<long long>(log_.size()) >= RoomMessageLimit; }
    // How often the log was read again after a divergence.
    int replays() const { return replays_; }

private:
    void startAgain();
    void noteHappening(const RoomEvent& event, std::uint64_t seq, int movesBefore,
                       const std::optional<UndoRequest>& requestBefore);
    void remember(std::uint64_t seq, const std::string& text, const Judgement& judgement);

    Board templateBoard_;
    std::string roomName_;
    RoomState state_;
    std::vector<LoggedEvent> log_;
    std::uint64_t divergedAt_ = 0;
    int replays_ = 0;
    std::vector<RoomHappening> happenings_;
    std::set<std::uint64_t> agreed_;
    std::map<std::uint64_t, Judgement> judgements_;  // of the last messages, for their senders
    std::map<std::string, std::uint64_t> textSeqs_;  // the same, by text
};
