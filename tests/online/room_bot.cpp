// One seat's bot in a room: the host starts the game, a guest claims its seat, and each plays the
// seats its key holds with the test bot's moves until the game is over.
#include "tests/online/room_bot.h"

#include "tests/online/bot_player.h"
#include "online/room_client.h"
#include "online/room/take_back_events.h"
#include "tests/support/template_file.h"

namespace onlinetest {

// Joins a room as host or guest, then runs one loop that waits for something to do and takes it in
// a fixed order: the end of the room, a take-back to answer, one to ask, the stray move, then an
// ordinary move. All steps share one client, one deadline and one BotResult, and small tests on
// the current RoomState decide what is due. A failure while joining returns at once, while leaving
// the loop still copies the last state into the result.
RoomEvent startEvent(const SeatKey& host, int playerCount, const std::vector<std::string>& names,
                     std::vector<int> openSeats) {
    RoomEvent event;
    event.kind = EventKind::Start;
    event.playerCount = playerCount;
    // Hashes the same template board that runBot gives its client, so the announced board and the
    // one played on agree.
    event.board = boardHash(testsupport::templateBoard());
    event.key = host.publicKey();
    event.names = names;
    event.openSeats = std::move(openSeats);
    return event;
}

RoomEvent claimEvent(int seat, const SeatKey& key) {
    RoomEvent claim;
    claim.kind = EventKind::Claim;
    claim.seat = seat;
    // Only the public half goes into the room; runBot later finds its turns by comparing this key
    // with that of the current seat.
    claim.key = key.publicKey();
    return claim;
}

// A game of 3 opens {2, 3}; a playerCount below 2 opens nothing.
RoomEvent startEvent(const SeatKey& host, int playerCount, const std::vector<std::string>& names) {
    std::vector<int> guests;
    for (int seat = 2; seat <= playerCount; ++seat) guests.push_back(seat);
    return startEvent(host, playerCount, names, guests);
}

std::vector<std::string> playerNames(int playerCount) {
    std::vector<std::string> names;
    for (int i = 1; i <= playerCount; ++i) names.push_back("Joueur " + std::to_string(i));
    return names;
}

// Blocks until the run ends. `finished` is set only when the loop sees the room over or closed; a
// stop after a take-back leaves it false without setting an error.
BotResult runBot(const BotSettings& settings) {
    BotResult result;
    // One deadline serves the whole run: with a bound of 90 seconds, 30 spent joining leave 60 for
    // the game.
    const auto deadline = std::chrono::steady_clock::now() + settings.bound;
    auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    ConnectionSettings connectionSettings;
    connectionSettings.servers = settings.servers;
    connectionSettings.caFile = settings.caFile;
    std::shared_ptr<RoomConnection> connection = RoomConnection::open(connectionSettings, result.error);
    if (!connection) return result;
    RoomClientSettings clientSettings;
    clientSettings.room = settings.room;
    clientSettings.templateBoard = testsupport::templateBoard();
    clientSettings.key = settings.key;
    clientSettings.knownLog = settings.knownLog;
    RoomClient client(connection, clientSettings);
    if (!client.start(result.error)) return result;
    const PublicKey me = settings.key.publicKey();

    const bool host = settings.seat == 0;
    SubmitResult joined;
    if (host) {
        joined = client.submit(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                // A room already started gets no second start event.
                if (room.started()) return std::nullopt;
                return startEvent(settings.key, settings.playerCount, settings.names);
            },
            left());
    } else {
        // The result is not looked at, because the builder below asks started() again before it
        // makes a claim.
        client.waitUntil([](const RoomState& room) { return room.started(); }, left());
        joined = client.submit(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (!room.started() || room.claimed(settings.seat)) return std::nullopt;
                return claimEvent(settings.seat, settings.key);
            },
            left());
    }
    // Only a refusal or a timeout ends the run here; after another outcome the bot plays on.
    if (joined.outcome == SubmitOutcome::Refused || joined.outcome == SubmitOutcome::TimedOut) {
        result.error = "cannot join: " + joined.reason;
        return result;
    }

    // Goes by key and not by seat number, so one bot can play several seats. In a game of 3, a
    // host that waits stays idle until seats 2 and 3 are both claimed.
    auto ready = [&](const RoomState& room) {
        if (!room.started()) return false;
        if (host && settings.waitForEverySeat)
            for (int seat = 2; seat <= room.game().playerCount; ++seat)
                if (!room.claimed(seat)) return false;
        return room.seatKey(room.game().currentPlayer) == me;
    };
    // A request this bot is to answer.
    auto question = [&](const RoomState& room) {
        return settings.answer != BotSettings::Answer::Wait ? takeBackWaitingFor(room, me) : std::nullopt;
    };
    // The bot asks at most once: settle fills takeBack, and so does answering another player's
    // request, after which this stays false.
    auto wantsTakeBack = [&](const RoomState& room) {
        return settings.askTakeBackAfter > 0 && result.takeBack.empty() && ready(room) &&
               room.movesPlayed() >= settings.askTakeBackAfter;
    };
    bool strayed = false;
    auto wantsStray = [&](const RoomState& room) {
        return settings.strayMoveAfter > 0 && !strayed && ready(room) && !room.over() &&
               room.movesPlayed() >= settings.strayMoveAfter;
    };
    // Waits for the request asked at `request` to be settled (the asker's own no once its time is
    // up) and notes how.
    auto settle = [&](std::uint64_t request, int movesBefore) {
        // Compares sequences, so a later request does not pass for this one.
        auto open = [&](const RoomState& room) { return room.undoRequest() && room.undoRequest()->askSeq == request; };
        // This wait has 30 seconds of its own, apart from the run's deadline.
        if (!client.waitUntil([&](const RoomState& room) { return !open(room); }, std::chrono::seconds(30)))
            client.submit([&](const RoomState& room) { return takeBackWithdrawal(room, request); }, left());
        // Judged by the move count: after 12 moves, 11 or fewer reads as agreed, 12 or more as
        // refused.
        const bool agreed = client.inspect([&](const RoomState& room) { return room.movesPlayed() < movesBefore; });
        result.takeBack = agreed ? "agreed" : "refused";
    };
    while (true) {
        if (!client.waitUntil(
                [&](const RoomState& room) { return room.over() || room.closed() || ready(room) || question(room); },
                left())) {
            result.error = "the game did not go on in time";
            break;
        }
        // Looked at first, so that nothing is sent once the end is seen; a closed room counts as
        // finished too.
        if (client.inspect([](const RoomState& room) { return room.over() || room.closed(); })) {
            result.finished = true;
            break;
        }
        if (const std::optional<UndoRequest> asked = client.inspect(question)) {
            // Counted before the answer goes out, since an agreed take-back lowers the number
            // settle compares with.
            const int movesBefore = client.inspect([](const RoomState& room) { return room.movesPlayed(); });
            const bool yes = settings.answer == BotSettings::Answer::Agree;
            client.submit([&](const RoomState& room) { return takeBackAnswer(room, me, asked->askSeq, yes); }, left());
            settle(asked->askSeq, movesBefore);
            if (settings.stopAfterTakeBack) break;
            continue;
        }
        if (client.inspect(wantsTakeBack)) {
            const int movesBefore = client.inspect([](const RoomState& room) { return room.movesPlayed(); });
            const SubmitResult asked = client.submit(
                [&](const RoomState& room) { return takeBackAsk(room, room.game().currentPlayer); }, left());
            if (asked.outcome != SubmitOutcome::Applied) {
                result.error = "the take-back was not asked: " + asked.reason;
                break;
            }
            // asked.seq is the request's place in the log, which settle looks for as askSeq.
            settle(asked.seq, movesBefore);
            if (settings.stopAfterTakeBack) break;
            continue;
        }
        if (client.inspect(wantsStray)) {
            // Set before the move is built, so the stray is tried once even if none can be
            // prepared.
            strayed = true;
            std::optional<RoomEvent> stray = client.inspect([](const RoomState& room) {
                const int seat = room.game().currentPlayer;
                std::optional<RoomEvent> move = room.prepareMove(seat, chooseTurn(room.game(), seat));
                if (move) move->base = room.lastSeq();
                return move;
            });
            if (!stray) continue;
            // Flips one bit of the hash, 0x1f to 0x1e for instance, so the move names a position
            // that is not the room's.
            stray->before[0] ^= 1;
            // Signed after the change, because the signature covers both hashes: the event is then
            // wrong in its position and not in its signature.
            signEvent(*stray, client.keys().name, settings.key);
            std::string error;
            if (!client.publishRaw(encodeEvent(*stray), stray->base, error)) {
                result.error = "the stray move was not stored: " + error;
                break;
            }
            // Waits until this client has read past the old end of the log, so its next move is
            // built with that entry known.
            client.waitUntil([&](const RoomState& room) { return room.lastSeq() > stray->base; }, left());
            continue;
        }
        const SubmitResult moved = client.submit(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                // Asked again when the event is built, as the turn may have passed since the wait.
                if (!ready(room) || room.over()) return std::nullopt;
                const int seat = room.game().currentPlayer;
                if (wouldResign(room.game(), seat, room.movesPlayed())) {
                    RoomEvent resign;
                    resign.kind = EventKind::Resign;
                    resign.seat = seat;
                    return resign;
                }
                return room.prepareMove(seat, chooseTurn(room.game(), seat));
            },
            left());
        if (moved.outcome == SubmitOutcome::Refused || moved.outcome == SubmitOutcome::TimedOut) {
            result.error = "a move was not taken: " + moved.reason;
            break;
        }
        // An applied resignation counts as a move here too.
        if (moved.outcome == SubmitOutcome::Applied) {
            ++result.moves;
            if (settings.keepRecord) settings.keepRecord(client.resumeRecord());
        }
    }
    // Taken in one inspect, so the game, its hash and the sequence belong to the same state. It
    // runs after errors as well.
    client.inspect([&](const RoomState& room) {
        result.game = room.game();
        result.position = positionHash(room.game());
        result.lastSeq = room.lastSeq();
        return 0;
    });
    result.replays = client.replays();
    // Reads the log's texts, not the room's state; a text that does not decode is passed over.
    for (const LoggedEvent& logged : client.resumeRecord().log)
        if (const std::optional<RoomEvent> event = decodeEvent(logged.text); event && event->kind == EventKind::Claim)
            ++result.claims;
    return result;
}

}  // namespace onlinetest
