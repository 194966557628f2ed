// A room of several machines in this process, opened as the programs open theirs.
#include "tests/room/loopback_fixture.h"

namespace roomtest {

namespace {

// Gives the same bytes at every call (1, 8, 15 and so on, cut to eight bits), so the log's keys
// and each machine's core come from one secret. Sodium is started here because this runs before
// any key is derived.
RoomSecret fixedSecret() {
    startSodium();
    RoomSecret secret{};
    for (std::size_t i = 0; i < secret.size(); ++i) secret[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return secret;
}

}  // namespace

LoopbackRoom::LoopbackRoom(const Board& board)
    : log(deriveRoomKeys(fixedSecret())), templateBoard(board), secret(fixedSecret()) {}

// The carrier refers to the core, so the core is made first. Its plain pointer is noted before
// ownership moves to the seats, since host and join still need it. The returned reference survives
// later calls because each machine has its own heap allocation.
Machine& LoopbackRoom::machine(const std::vector<LoggedEvent>& known) {
    auto made = std::make_unique<Machine>();
    made->key = SeatKey::generate();
    made->core = std::make_shared<RoomCore>(templateBoard, secret, made->key, known);
    auto carrier = std::make_unique<LoopbackCarrier>(log, *made->core);
    made->carrier = carrier.get();
    made->seats = std::make_unique<RoomSeats>(made->core, std::move(carrier), "loopback");
    machines_.push_back(std::move(made));
    return *machines_.back();
}

bool LoopbackRoom::host(Machine& machine, const std::vector<std::string>& names,
                        const std::vector<std::string>& seatNames, std::string& error, bool byNumber) {
    GameState game{};
    game.playerCount = static_cast<std::int16_t>(names.size());
    // Seats count from 1 and names from 0: names[0] goes to seat 1.
    for (std::size_t seat = 1; seat <= names.size(); ++seat) game.playerNames[static_cast<int>(seat)] = names[seat - 1];
    RoomOpening opening;
    // Points at the local game, which lives until openRoom has returned.
    opening.hosted = &game;
    opening.templateBoard = templateBoard;
    opening.seatNames = seatNames;
    opening.seatsByNumber = byNumber;
    return openRoom(*machine.core, *machine.carrier, opening, std::chrono::steady_clock::now() + Bound, error);
}

// Unlike host, sets no hosted game in the opening.
bool LoopbackRoom::join(Machine& machine, const std::vector<std::string>& seatNames, std::string& error,
                        bool byNumber) {
    RoomOpening opening;
    opening.templateBoard = templateBoard;
    opening.seatNames = seatNames;
    opening.seatsByNumber = byNumber;
    return openRoom(*machine.core, *machine.carrier, opening, std::chrono::steady_clock::now() + Bound, error);
}

// Writes straight to the log, past every machine's core, signed with whichever key the test
// passes. The caller's base is replaced by the log's last number before signing, and encoding
// comes after, so the sealed message carries both base and signature.
void LoopbackRoom::store(RoomEvent event, const SeatKey& by) {
    event.base = log.lastSeq();
    signEvent(event, log.keys().name, by);
    log.storeRaw(sealMessage(log.keys(), encodeEvent(event)));
}

}  // namespace roomtest
