// A room of several machines in this process, each a core, a loopback carrier and the game's seats.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/room/loopback_room.h"
#include "online/room/room_opening.h"
#include "online/room/room_seats.h"

namespace roomtest {

struct Machine {
    SeatKey key;
    std::shared_ptr<RoomCore> core;
    LoopbackCarrier* carrier = nullptr;  // the seats' own
    std::unique_ptr<RoomSeats> seats;
};

class LoopbackRoom {
public:
    // Short waits, since nothing here waits on a server: a wait that runs out is the test's answer.
    static constexpr std::chrono::milliseconds Bound{200};

    explicit LoopbackRoom(const Board& templateBoard);

    // A machine with a key of its own (or `known`, a resume record's log, followed first).
    Machine& machine(const std::vector<LoggedEvent>& known = {});
    // Opens the room at `machine`: as its host with `names` (seatNames its own), or as a guest;
    // `byNumber` as the page opens it, where a seat may be named by its number.
    bool host(Machine& machine, const std::vector<std::string>& names, const std::vector<std::string>& seatNames,
              std::string& error, bool byNumber = false);
    bool join(Machine& machine, const std::vector<std::string>& seatNames, std::string& error, bool byNumber = false);
    // Signs `event` with `by` after the log's last message and stores it as any machine could.
    void store(RoomEvent event, const SeatKey& by);

    LoopbackLog log;
    Board templateBoard;
    RoomSecret secret{};

private:
    std::vector<std::unique_ptr<Machine>> machines_;
};

}  // namespace roomtest
