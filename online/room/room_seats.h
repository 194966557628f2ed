// The room as the game sees it (online/room/online_room.h), the same for every carrier: the seats
// this machine plays, the happenings, its moves and take-back answers submitted through the core.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/room/online_room.h"
#include "online/room/room_core.h"

class RoomSeats final : public OnlineRoom {
public:
    // Runs a step that waits on the server (a submit) the way the program waits: the desktop keeps
    // its window answering meanwhile; by default the step runs as it is.
    using Aside = std::function<SubmitResult(const std::function<SubmitResult()>& step)>;

    // `core` is the room's, read by `carrier`; `link` is what the others open it with.
    RoomSeats(std::shared_ptr<RoomCore> core, std::unique_ptr<RoomCarrier> carrier, std::string link,
              Aside aside = {});
    ~RoomSeats() override;

    bool plays(int seat) const override;
    std::optional<RoomHappening> next(std::uint64_t after, std::chrono::milliseconds timeout) override;
    PublishResult publishMove(int seat, const std::vector<std::int16_t>& path, std::chrono::milliseconds timeout) override;
    std::optional<std::uint64_t> askTakeBack(int seat, std::chrono::milliseconds timeout) override;
    TakeBackState takeBackState(std::uint64_t request) const override;
    void withdrawTakeBack(std::uint64_t request, std::chrono::milliseconds timeout) override;
    std::optional<TakeBackQuestion> takeBackQuestion() const override;
    void answerTakeBack(const TakeBackQuestion& question, bool agree, std::chrono::milliseconds timeout) override;
    std::optional<std::uint32_t> computerSeed() const override;
    RoomGame current() const override;
    RoomStatus status() const override;
    void leave() override;

private:
    SubmitResult submit(const RoomCore::EventBuilder& build, std::chrono::milliseconds timeout);

    std::shared_ptr<RoomCore> core_;
    std::unique_ptr<RoomCarrier> carrier_;
    std::string link_;
    Aside aside_;
};
