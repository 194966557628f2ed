// One seat's bot in a room: the host starts the game, a guest claims its seat, and each plays the
// seats its key holds with the test bot's moves until the game is over.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/room/resume_record.h"
#include "online/room/room_link.h"
#include "online/room/room_state.h"
#include "online/room/seat_key.h"

namespace onlinetest {

struct BotSettings {
    std::vector<std::string> servers;
    std::string caFile;  // the authorities of a server over TLS, when not the system's
    RoomSecret room{};
    SeatKey key = SeatKey::generate();
    // The host names the players; a guest names the seat it claims.
    int playerCount = 0;
    std::vector<std::string> names;
    int seat = 0;
    // The host moves only once every seat is claimed, so that each bot plays its own seat.
    bool waitForEverySeat = true;
    std::vector<LoggedEvent> knownLog;
    // Called with the client's record after each of its moves (a process keeps it in a file).
    std::function<void(const ResumeRecord&)> keepRecord;
    std::chrono::seconds bound{90};
    // Take-backs: at its turn once the room has played this many moves, the bot asks to take the
    // last one back instead of moving (0: never); it answers the others' requests yes or no (or
    // lets them wait). With `stopAfterTakeBack` it ends once a request is settled, either way.
    int askTakeBackAfter = 0;
    enum class Answer { Wait, Agree, Refuse } answer = Answer::Wait;
    bool stopAfterTakeBack = false;
    // At its turn once the room has played this many moves (0: never), the bot first publishes, once,
    // a move made from a position of its own, as a machine out of step would; then it plays on.
    int strayMoveAfter = 0;
};

struct BotResult {
    bool finished = false;  // the game ended
    std::string error;
    int moves = 0;
    GameState game{};
    PositionHash position{};
    std::uint64_t lastSeq = 0;
    int replays = 0;
    // How the last take-back request the bot asked or answered was settled: "agreed", "refused" or "".
    std::string takeBack;
    // The claims in the log, taken or refused: one per seat a machine came for.
    int claims = 0;
};

BotResult runBot(const BotSettings& settings);

// The event a host sends first: the players and the board, signed when submitted. The host keeps
// seat 1 and opens the others to guests, unless told which seats are open.
RoomEvent startEvent(const SeatKey& host, int playerCount, const std::vector<std::string>& names);
RoomEvent startEvent(const SeatKey& host, int playerCount, const std::vector<std::string>& names,
                     std::vector<int> openSeats);
// A guest's claim of `seat` for `key`, signed when submitted.
RoomEvent claimEvent(int seat, const SeatKey& key);
// The default names: "Joueur 1" .. "Joueur N".
std::vector<std::string> playerNames(int playerCount);

}  // namespace onlinetest
