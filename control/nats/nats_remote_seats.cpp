// The remote seats over a RoomClient: the room's log turned into happenings for the turn controller,
// this machine's moves and take-back answers published as signed events.
#include "control/nats/nats_remote_seats.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "control/nats/resume_file.h"
#include "control/nats/room_happenings.h"
#include "control/nats/window_wait.h"
#include "online/computer_takeover.h"
#include "online/small_file.h"
#include "online/host_seats.h"
#include "online/take_back_events.h"
#include "online/room_client.h"
#include "platform/code_page_437.h"
#include "rules/computer_name.h"
#include "texts/texts.h"

namespace {

using std::chrono::milliseconds;

// How often a machine looks for computer seats left behind, and how long it tries to take one.
constexpr milliseconds LookForLeavers{250};
constexpr milliseconds HandoverBound{3000};

std::string codePageName(std::string_view typed) {
    const std::vector<std::uint8_t> bytes = platform::typedTextBytes(typed);
    return std::string(bytes.begin(), bytes.end());
}

class NatsRemoteSeats final : public RemoteSeats {
public:
    // The game is always read from the room's log, from its start: never from the record's copy,
    // which a damaged file may have changed.
    NatsRemoteSeats(std::shared_ptr<RoomConnection> connection, const RoomRequest& request, RoomLink link,
                    SeatKey key, const Board& templateBoard, std::unique_ptr<ResumeFile> record, bool host)
        : request_(request),
          link_(std::move(link)),
          key_(key),
          host_(host),
          record_(std::move(record)),
          happenings_(templateBoard, deriveRoomKeys(link_.room).name) {
        for (const std::string& name : request.seats) seatNames_.push_back(codePageName(name));
        RoomClientSettings settings;
        settings.room = link_.room;
        settings.templateBoard = templateBoard;
        settings.key = key_;
        settings.onEvent = [this](std::uint64_t seq, const std::string& text, const Judgement&) {
            happenings_.take(seq, text);
            keepRecordNowAndThen();
        };
        client_ = std::make_unique<RoomClient>(std::move(connection), std::move(settings));
    }

    ~NatsRemoteSeats() override { leave(); }

    bool start(std::string& error) {
        if (!client_ || !client_->start(error)) return false;
        watcher_ = std::thread([this] { watchForLeavers(); });
        return true;
    }
    RoomClient& client() { return *client_; }
    // The record is kept from the moment this machine holds its place in the room: one that could
    // not come back leaves the folder as it found it.
    void keepRecords() {
        std::lock_guard lock(recordMutex_);
        keeping_ = true;
        record_->write(client_->resumeRecord());
    }
    const std::vector<std::string>& seatNames() const { return seatNames_; }

    bool plays(int seat) const override {
        const PublicKey me = key_.publicKey();
        return client_->inspect([&](const RoomState& room) {
            // The host's own seats are claimed from the start; an open seat waits for its guest.
            return room.started() && seat >= 1 && seat <= room.game().playerCount && room.claimed(seat) &&
                   room.seatKey(seat) == me;
        });
    }

    std::optional<RoomHappening> next(std::uint64_t after, milliseconds timeout) override {
        return happenings_.next(after, timeout);
    }

    PublishResult publishMove(int seat, const std::vector<std::int16_t>& path, milliseconds timeout) override {
        const SubmitResult result = submitHere(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (!room.started() || room.over() || room.game().currentPlayer != seat) return std::nullopt;
                return room.prepareMove(seat, path);
            },
            timeout);
        return published(result);
    }

    std::optional<std::uint64_t> askTakeBack(int seat, milliseconds timeout) override {
        const SubmitResult result = submitHere([&](const RoomState& room) { return takeBackAsk(room, seat); }, timeout);
        if (result.outcome != SubmitOutcome::Applied) return std::nullopt;
        return result.seq;
    }

    TakeBackState takeBackState(std::uint64_t request) const override {
        if (happenings_.agreed(request)) return TakeBackState::Agreed;
        const bool open = client_->inspect([&](const RoomState& room) {
            return room.undoRequest() && room.undoRequest()->askSeq == request;
        });
        if (open) return TakeBackState::Waiting;
        // The last event may have been the agreement, judged by the client before it reached us.
        return happenings_.agreed(request) ? TakeBackState::Agreed : TakeBackState::Refused;
    }

    void withdrawTakeBack(std::uint64_t request, milliseconds timeout) override {
        submitHere([&](const RoomState& room) { return takeBackWithdrawal(room, request); }, timeout);
    }

    std::optional<TakeBackQuestion> takeBackQuestion() const override {
        const PublicKey me = key_.publicKey();
        return client_->inspect([&](const RoomState& room) -> std::optional<TakeBackQuestion> {
            const std::optional<UndoRequest> request = takeBackWaitingFor(room, me);
            if (!request) return std::nullopt;
            return TakeBackQuestion{request->askSeq, request->asker, room.game().previousPlayer};
        });
    }

    void answerTakeBack(const TakeBackQuestion& question, bool agree, milliseconds timeout) override {
        const PublicKey me = key_.publicKey();
        submitHere([&](const RoomState& room) { return takeBackAnswer(room, me, question.request, agree); }, timeout);
    }

    std::optional<std::uint32_t> computerSeed() const override {
        return client_->inspect([&](const RoomState& room) {
            return ::computerSeed(client_->keys().name, room.game(), room.movesPlayed());
        });
    }

    RoomGame current() const override {
        return client_->inspect([](const RoomState& room) {
            RoomGame now{room.game(), room.lastSeq(), {}};
            for (int seat = 1; seat <= room.game().playerCount; ++seat) now.claimed[seat] = room.claimed(seat) ? 1 : 0;
            return now;
        });
    }

    RoomStatus status() const override {
        RoomStatus status;
        status.link = formatRoomLink(link_);
        client_->inspect([&](const RoomState& room) {
            status.closed = room.closed();
            status.lastSeq = room.lastSeq();
            return 0;
        });
        status.connected = client_->connected();
        status.full = client_->full();
        return status;
    }

    void leave() override {
        if (!client_) return;
        {
            std::lock_guard lock(watchMutex_);
            watchStop_ = true;
        }
        watchWake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
        {
            // The reader's thread may be keeping the record right now: it is let finish, then told
            // to keep no more, since the client goes away.
            std::lock_guard lock(recordMutex_);
            leaving_ = true;
            if (keeping_) record_->write(client_->resumeRecord());
        }
        client_.reset();
    }

private:
    // The game's own events: the window keeps answering while the server takes its time.
    SubmitResult submitHere(const RoomClient::EventBuilder& build, milliseconds timeout) {
        return whileWindowAnswers([&] { return client_->submit(build, timeout); }, [&] { client_->abandonSubmits(); });
    }

    static PublishResult published(const SubmitResult& result) {
        switch (result.outcome) {
            case SubmitOutcome::Applied: return {PublishOutcome::Taken, result.seq};
            case SubmitOutcome::Refused:
            case SubmitOutcome::Full:  // the game then finds the room full in its status
            case SubmitOutcome::NothingToDo: return {PublishOutcome::Refused, 0};
            case SubmitOutcome::TimedOut: break;
        }
        return {PublishOutcome::TimedOut, 0};
    }

    // Every machine of the room keeps an eye on the others' computers: when one's machine has gone
    // silent, the one machine the rule picks plays it on, as its own.
    void watchForLeavers() {
        std::unique_lock lock(watchMutex_);
        while (!watchWake_.wait_for(lock, LookForLeavers, [&] { return watchStop_; })) {
            lock.unlock();
            takeOverSeatLeftBehind(client_->listenedWithoutBreak());
            lock.lock();
        }
    }

    void takeOverSeatLeftBehind(milliseconds listened) {
        const PublicKey me = key_.publicKey();
        std::set<PublicKey> here{me};
        for (const Presence& presence : client_->present(takeover::HolderSilence)) here.insert(presence.key);
        const int rank = client_->inspect([&](const RoomState& room) { return takeover::rankAmong(room, here, me); });
        // A machine that has just come cannot yet tell who is silent from who is not heard yet.
        if (!takeover::listenedLongEnough(listened, rank)) return;
        std::set<PublicKey> heard;
        for (const Presence& presence : client_->present(takeover::silenceFor(rank))) heard.insert(presence.key);
        const std::optional<int> seat =
            client_->inspect([&](const RoomState& room) { return takeover::seatLeftBehind(room, heard, me); });
        if (!seat) return;
        client_->submit([&](const RoomState& room) { return takeover::handoverOf(room, heard, me, *seat); },
                        HandoverBound);
    }

    // The key is in the record from its first writing; the log after it only shows what this machine
    // read, so a record a little behind costs nothing.
    void keepRecordNowAndThen() {
        std::lock_guard lock(recordMutex_);
        const auto now = std::chrono::steady_clock::now();
        if (leaving_ || !keeping_ || now - lastRecord_ < RecordEvery) return;
        lastRecord_ = now;
        record_->write(client_->resumeRecord());
    }

    static constexpr milliseconds RecordEvery{250};
    std::mutex recordMutex_;
    bool leaving_ = false;
    bool keeping_ = false;
    std::chrono::steady_clock::time_point lastRecord_{};

    RoomRequest request_;
    RoomLink link_;
    SeatKey key_;
    bool host_ = false;
    std::vector<std::string> seatNames_;
    std::unique_ptr<ResumeFile> record_;
    RoomHappenings happenings_;
    std::unique_ptr<RoomClient> client_;

    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool watchStop_ = false;
    std::thread watcher_;
};

milliseconds left(std::chrono::steady_clock::time_point deadline) {
    return std::max(milliseconds(0),
                    std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()));
}

// The first seat of that name nobody holds yet, or the one this key holds already (after a return).
std::optional<RoomEvent> claimFor(const RoomState& room, const std::string& name, const PublicKey& me) {
    if (!room.started() || room.over()) return std::nullopt;
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (room.game().playerNames[seat] == name && room.claimed(seat) && room.seatKey(seat) == me) return std::nullopt;
    for (int seat = 1; seat <= room.game().playerCount; ++seat) {
        if (room.game().playerNames[seat] != name || room.claimed(seat)) continue;
        RoomEvent claim;
        claim.kind = EventKind::Claim;
        claim.seat = seat;
        claim.key = me;
        return claim;
    }
    return std::nullopt;
}

// Some room was opened: the NATS client runs threads of its own.
bool natsStarted = false;

// Someone who says they are here says every second how far they have read.
constexpr milliseconds CatchUpBound{3000};

// A machine that joins late, or comes back, reads as far as the others have before it shows the
// game: the room as it is, not the part of the log it had.
void catchUp(const RoomClient& client, const PublicKey& me, std::chrono::steady_clock::time_point until) {
    while (std::chrono::steady_clock::now() < until && !client.givenUp()) {
        bool heard = false;
        std::uint64_t theirs = 0;
        for (const Presence& presence : client.present(CatchUpBound)) {
            if (presence.key == me) continue;
            heard = true;
            theirs = std::max(theirs, presence.lastSeq);
        }
        const std::uint64_t mine = client.inspect([](const RoomState& room) { return room.lastSeq(); });
        if (heard && mine >= theirs) return;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

bool holdsSeatNamed(const RoomState& room, const std::string& name, const PublicKey& me) {
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (room.game().playerNames[seat] == name && room.claimed(seat) && room.seatKey(seat) == me) return true;
    return false;
}

bool hasSeatNamed(const RoomState& room, const std::string& name) {
    for (int seat = 1; seat <= room.game().playerCount; ++seat)
        if (room.game().playerNames[seat] == name) return true;
    return false;
}

// Why a seat of that name could not be held: nobody of that name, or every one taken by another
// key, and then what this machine's record had to say of its own.
std::string noSeatFor(const RoomState& room, const std::string& name, const ResumeFile& record) {
    if (!room.started() || room.over()) return filled(Text::OnlineSeatGameNotOn, {name});
    if (!hasSeatNamed(room, name)) return filled(Text::OnlineSeatNobodyNamed, {name});
    const std::string why = !record.trouble().empty() ? record.trouble()
                            : record.key()            ? filled(Text::OnlineSeatOtherKey, {record.name()})
                                                      : "";
    return why.empty() ? filled(Text::OnlineSeatElsewhere, {name}) : filled(Text::OnlineSeatElsewhereWhy, {name, why});
}

std::optional<RoomLink> requestedLink(const RoomRequest& request, std::string& error) {
    if (request.link.empty()) {
        const std::optional<ServerAddress> server = parseServerUrl(request.server);
        if (!server) {
            error = filled(Text::OnlineServerRefused, {request.server});
            return std::nullopt;
        }
        return RoomLink{*server, {}};
    }
    std::optional<RoomLink> link = parseRoomLink(request.link);
    if (!link) error = filled(Text::OnlineLinkRefused, {request.link});
    return link;
}

// The server's authorities are looked at before anything is opened, as the connection reads them.
std::string authoritiesTrouble(const std::string& file) {
    if (file.empty()) return {};
    switch (readSmallFile(file, AuthoritiesFileLimit, Links::Follow).refusal) {
        case FileRefusal::None: return {};
        case FileRefusal::Missing: return filled(Text::OnlineCaMissing, {file});
        case FileRefusal::Link:
        case FileRefusal::NotRegular: return filled(Text::OnlineCaNotRegular, {file});
        case FileRefusal::TooLarge: return filled(Text::OnlineCaTooLarge, {file});
        case FileRefusal::Unreadable: return filled(Text::OnlineCaUnreadable, {file});
    }
    return filled(Text::OnlineCaRefused, {file});
}

// A room being opened on a thread of its own, which the program may give up as it ends.
class Opening {
public:
    void hold(RoomClient& client) {
        std::lock_guard lock(mutex_);
        client_ = &client;
        if (abandoned_) client.abandonSubmits();
    }
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        if (client_) client_->abandonSubmits();
    }

private:
    std::mutex mutex_;
    RoomClient* client_ = nullptr;
    bool abandoned_ = false;
};

std::unique_ptr<RemoteSeats> openRoomHere(const RoomRequest& request, const Board& templateBoard,
                                          const GameState* hosted, std::string& error, Opening& opening) {
    const auto deadline = std::chrono::steady_clock::now() + request.bound;
    startSodium();
    natsStarted = true;
    std::optional<RoomLink> requested = requestedLink(request, error);
    if (!requested) return nullptr;
    RoomLink link = *requested;
    if (hosted) link.room = newRoomSecret();
    error = authoritiesTrouble(request.caFile);
    if (!error.empty()) return nullptr;
    // Held from here to the end: another program of this folder with the same seats gets none.
    std::unique_ptr<ResumeFile> record = ResumeFile::take(link.room, request.seats, error);
    if (!record) return nullptr;
    // Only a machine coming back takes a kept key: a host's room is new.
    const std::optional<SeatKey> keptKey = hosted ? std::nullopt : record->key();
    ConnectionSettings connectionSettings;
    connectionSettings.servers = {serverUrl(link.server)};
    connectionSettings.caFile = request.caFile;
    std::shared_ptr<RoomConnection> connection = RoomConnection::open(connectionSettings, error);
    if (!connection) {
        // Over TLS the likeliest refusal is this machine's: the server's certificate is not trusted here.
        const bool certificate = link.server.tls && error.find("SSL") != std::string::npos;
        error = filled(certificate ? Text::OnlineCertificateRefused : Text::OnlineNoServer,
                       {serverUrl(link.server), error});
        return nullptr;
    }
    const SeatKey key = keptKey ? *keptKey : SeatKey::generate();
    const ResumeFile& kept = *record;
    auto seats = std::make_unique<NatsRemoteSeats>(connection, request, link, key, templateBoard, std::move(record),
                                                   hosted != nullptr);
    if (!seats->start(error)) {
        error = filled(Text::OnlineRoomUnreadable, {serverUrl(link.server), error});
        return nullptr;
    }
    RoomClient& client = seats->client();
    opening.hold(client);
    const PublicKey me = key.publicKey();

    if (hosted) {
        RoomEvent start;
        start.kind = EventKind::Start;
        start.playerCount = hosted->playerCount;
        start.board = boardHash(templateBoard);
        start.key = me;
        for (int seat = 1; seat <= hosted->playerCount; ++seat) start.names.push_back(hosted->playerNames[seat].str());
        const std::vector<std::string>& asked = seats->seatNames();
        const HostsSeats own = hostsSeats(start.names, asked, false);
        if (own.unknown) {
            error = filled(Text::OnlineNoSeatNamed, {asked[*own.unknown]});
            return nullptr;
        }
        start.openSeats = seatsOpenToGuests(start.names, own.own);
        const SubmitResult started = client.submit(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (room.started()) return std::nullopt;
                return start;
            },
            left(deadline));
        if (started.outcome != SubmitOutcome::Applied) {
            error = started.reason.empty() ? std::string(text(Text::OnlineNotCreated))
                                           : filled(Text::OnlineNotCreatedWhy, {started.reason});
            return nullptr;
        }
    } else if (!client.waitUntil([](const RoomState& room) { return room.started(); }, left(deadline))) {
        error = text(Text::OnlineNothingFromLink);
        return nullptr;
    } else {
        catchUp(client, me, std::min(deadline, std::chrono::steady_clock::now() + CatchUpBound));
    }
    // Each named seat is claimed with this machine's key: the host's own too, so that nobody else takes it.
    for (const std::string& name : seats->seatNames()) {
        const SubmitResult claimed = client.submit(
            [&](const RoomState& room) { return claimFor(room, name, me); }, left(deadline));
        const bool holds = client.inspect([&](const RoomState& room) { return holdsSeatNamed(room, name, me); });
        // A machine that comes back to find its computer played on by another watches the game.
        if (!holds && keptKey && claimed.outcome != SubmitOutcome::TimedOut && computerNameLevel(name) != 0) continue;
        if (claimed.outcome == SubmitOutcome::TimedOut) {
            error = filled(Text::OnlineSeatTimedOut, {name});
            return nullptr;
        }
        if (!holds) {
            error = client.inspect([&](const RoomState& room) { return noSeatFor(room, name, kept); });
            return nullptr;
        }
    }
    seats->keepRecords();
    return seats;
}

}  // namespace

std::unique_ptr<RemoteSeats> openNatsRoom(const RoomRequest& request, const Board& templateBoard,
                                          const GameState* hosted, std::string& error) {
    // Connecting, reading the room and claiming seats take the server's time: the window answers.
    const auto opening = std::make_shared<Opening>();
    std::string why;
    std::unique_ptr<RemoteSeats> seats = whileWindowAnswers(
        [&request, &templateBoard, hosted, &why, opening] {
            return openRoomHere(request, templateBoard, hosted, why, *opening);
        },
        [opening] { opening->abandon(); });
    error = why;
    return seats;
}

std::string checkNatsRoomRequest(const RoomRequest& request) {
    std::string error;
    if (!requestedLink(request, error)) return error;
    return authoritiesTrouble(request.caFile);
}

void closeNatsRooms() {
    setRemoteSeats(nullptr);
    // A program that never went online never started the client.
    if (natsStarted) nats_CloseAndWait(2000);
}
