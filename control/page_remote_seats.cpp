// The remote seats of an online game on the page: the page's room (control/page_room.h) for what
// the log holds, the page's online script for what goes to the server. Waiting gives the page its
// turn, so that the script can bring the log in meanwhile. Built into the web version only.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "control/page_room.h"
#include "control/remote_seats.h"
#include "online/hex_text.h"
#include "platform/code_page_437.h"
#include "platform/machine.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a wait for the log looks again.
constexpr std::uint16_t LookMs = 10;
// How long a page that joins waits to have read as far as the log goes.
constexpr milliseconds CatchUpBound{3000};

// clang-format off
// The online script comes only when a room is asked for; once in, it stays.
EM_JS(void, page_online_define_loader, (), {
    Module.trizelleLoadOnline = () => {
        if (!Module.trizelleOnlineLoading) {
            Module.trizelleOnlineLoading = new Promise((resolve, reject) => {
                const script = document.createElement("script");
                script.src = "trizelle_online.js";
                script.onload = resolve;
                script.onerror = () => reject(new Error("le script de la partie en ligne manque"));
                document.body.appendChild(script);
            });
        }
        return Module.trizelleOnlineLoading;
    };
});

EM_ASYNC_JS(int, page_online_load, (), {
    try {
        await Module.trizelleLoadOnline();
        return 1;
    } catch (error) {
        Module.trizelleRoomAnswer = String(error.message || error);
        return 0;
    }
});

// Connects the page to the room of `link` (a page link) or, for a host, to the server of `server`
// with the room `secret`; answers 1 once the log is being read, or 0 with the reason.
EM_ASYNC_JS(int, page_online_connect, (const char* link, const char* server, const char* secret), {
    try {
        await window.TrizelleOnline.connectForGame(Module, { link: UTF8ToString(link), server: UTF8ToString(server),
                                                             secret: UTF8ToString(secret) });
        return 1;
    } catch (error) {
        Module.trizelleRoomAnswer = String(error.message || error);
        return 0;
    }
});

// Publishes `text` after the log's event `base`: answers its sequence once stored, minus the log's
// last sequence when someone wrote first, 0 when the server did not take it.
EM_ASYNC_JS(double, page_online_publish, (const char* text, double base), {
    const client = Module.trizelleOnline && Module.trizelleOnline.client;
    if (!client) return 0;
    const answer = await client.publish(UTF8ToString(text), base);
    if (answer.status === "stored") return answer.seq;
    if (answer.status === "raced") return -answer.seq;
    return 0;
});

EM_JS(void, page_online_leave, (), {
    const online = Module.trizelleOnline;
    if (online && online.client) online.client.stop();
    if (online) online.client = null;
});

// The page's reader has brought in every message the log held when it last said.
EM_JS(int, page_online_caught_up, (), {
    const client = Module.trizelleOnline && Module.trizelleOnline.client;
    return client && client.caughtUp() ? 1 : 0;
});

EM_JS(int, page_online_connected, (), {
    const client = Module.trizelleOnline && Module.trizelleOnline.client;
    return client && client.connection && !client.connection.isClosed() ? 1 : 0;
});
// clang-format on

const bool loaderDefined = (page_online_define_loader(), true);

// clang-format off
EM_JS(int, page_answer_size, (), { return lengthBytesUTF8(Module.trizelleRoomAnswer || "") + 1; });
EM_JS(void, page_answer_copy, (char* out, int size), { stringToUTF8(Module.trizelleRoomAnswer || "", out, size); });
// clang-format on

// The reason the page's script gave for its last failure.
std::string answered() {
    std::string text(static_cast<std::size_t>(page_answer_size()), '\0');
    page_answer_copy(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

milliseconds left(Clock::time_point deadline) {
    return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

// Gives the page its turn (the picture shown, the log brought in) until `done` holds or the time
// is over; true when it holds.
bool waitFor(const std::function<bool()>& done, Clock::time_point deadline) {
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        platform::awaitOutside(LookMs);
    }
    return true;
}

using Builder = std::function<std::optional<RoomEvent>(const RoomState&)>;

// Builds the event from the room as it is, signs it and publishes it after the last event read;
// when someone wrote first, reads on and builds it again, until `timeout`. Refused when the room
// refuses it, or when there is nothing to send any more.
PublishResult send(const Builder& build, milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string text;
    std::uint64_t base = 0;
    for (;;) {
        PageRoom* page = pageRoom();
        if (!page) return {PublishOutcome::Refused, 0};
        if (const auto found = page->texts.find(text); !text.empty() && found != page->texts.end())
            return {found->second.second ? PublishOutcome::Taken : PublishOutcome::Refused, found->second.first};
        if (text.empty() || page->state.lastSeq() != base) {
            std::optional<RoomEvent> event = build(page->state);
            if (!event) return {PublishOutcome::Refused, 0};
            event->base = page->state.lastSeq();
            signEvent(*event, page->keys.name, page->key);
            if (page->state.judge(*event).verdict != Verdict::Accepted) return {PublishOutcome::Refused, 0};
            text = encodeEvent(*event);
            base = event->base;
        }
        if (Clock::now() >= deadline) return {PublishOutcome::TimedOut, 0};
        const double answer = page_online_publish(text.c_str(), static_cast<double>(base));
        const auto lastSeq = [] { return pageRoom() ? pageRoom()->state.lastSeq() : 0; };
        if (answer > 0) {
            waitFor([&] { return !pageRoom() || pageRoom()->texts.contains(text); }, deadline);
        } else if (answer < 0) {
            const auto raced = static_cast<std::uint64_t>(-answer);
            waitFor([&] { return lastSeq() >= raced && lastSeq() != base; }, deadline);
        } else {
            waitFor([&] { return lastSeq() != base; }, std::min(deadline, Clock::now() + milliseconds(250)));
        }
    }
}

std::string codePageName(std::string_view typed) {
    const std::vector<std::uint8_t> bytes = platform::typedTextBytes(typed);
    return std::string(bytes.begin(), bytes.end());
}

// The seat a page asks for: by its name, or by its number when no seat has that name.
std::optional<int> seatAskedFor(const RoomState& room, const std::string& asked) {
    const GameState& game = room.game();
    for (int seat = 1; seat <= game.playerCount; ++seat)
        if (game.playerNames[seat] == codePageName(asked)) return seat;
    if (asked.size() == 1 && asked[0] >= '1' && asked[0] <= '0' + game.playerCount) return asked[0] - '0';
    return std::nullopt;
}

class PageRemoteSeats final : public RemoteSeats {
public:
    PageRemoteSeats(bool namedSeats) : namedSeats_(namedSeats) {}
    ~PageRemoteSeats() override { leave(); }

    bool plays(int seat) const override {
        const PageRoom* page = pageRoom();
        if (!page) return false;
        const RoomState& room = page->state;
        const PublicKey& me = page->key.publicKey();
        if (!room.started() || seat < 1 || seat > room.game().playerCount) return false;
        if (room.claimed(seat)) return room.seatKey(seat) == me;
        // A host that named its own seats leaves every other seat to whoever claims it.
        return room.host() == me && !namedSeats_;
    }

    std::optional<RoomHappening> next(std::uint64_t after, milliseconds timeout) override {
        std::optional<RoomHappening> found;
        waitFor(
            [&] {
                const PageRoom* page = pageRoom();
                if (!page) return true;
                const auto it = std::find_if(page->happenings.begin(), page->happenings.end(),
                                             [&](const RoomHappening& h) { return h.seq > after; });
                if (it != page->happenings.end()) found = *it;
                return found.has_value();
            },
            Clock::now() + timeout);
        return found;
    }

    PublishResult publishMove(int seat, const std::vector<std::int16_t>& path, milliseconds timeout) override {
        // prepareMove gives nothing unless it is the seat's turn in a game going on.
        return send([&](const RoomState& room) { return room.prepareMove(seat, path); }, timeout);
    }

    std::optional<std::uint64_t> askTakeBack(int seat, milliseconds timeout) override {
        const PublishResult result = send(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                const std::optional<std::uint64_t> move = room.lastMoveSeq();
                if (!move || room.undoRequest()) return std::nullopt;
                return undoEvent(EventKind::UndoAsk, seat, *move);
            },
            timeout);
        if (result.outcome != PublishOutcome::Taken) return std::nullopt;
        return result.seq;
    }

    TakeBackState takeBackState(std::uint64_t request) const override {
        const PageRoom* page = pageRoom();
        if (!page) return TakeBackState::Refused;
        if (page->agreedTakeBacks.contains(request)) return TakeBackState::Agreed;
        const std::optional<UndoRequest>& open = page->state.undoRequest();
        return open && open->askSeq == request ? TakeBackState::Waiting : TakeBackState::Refused;
    }

    void withdrawTakeBack(std::uint64_t request, milliseconds timeout) override {
        send(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (!room.undoRequest() || room.undoRequest()->askSeq != request) return std::nullopt;
                return undoEvent(EventKind::UndoNo, room.undoRequest()->asker, request);
            },
            timeout);
    }

    std::optional<TakeBackQuestion> takeBackQuestion() const override {
        const PageRoom* page = pageRoom();
        if (!page) return std::nullopt;
        const std::optional<UndoRequest>& request = page->state.undoRequest();
        if (!request || std::find(request->waiting.begin(), request->waiting.end(), page->key.publicKey()) ==
                            request->waiting.end())
            return std::nullopt;
        return TakeBackQuestion{request->askSeq, request->asker, page->state.game().previousPlayer};
    }

    void answerTakeBack(const TakeBackQuestion& question, bool agree, milliseconds timeout) override {
        send(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (!room.undoRequest() || room.undoRequest()->askSeq != question.request) return std::nullopt;
                const std::vector<int> mine = room.seatsOf(pageRoom()->key.publicKey());
                if (mine.empty()) return std::nullopt;
                return undoEvent(agree ? EventKind::UndoYes : EventKind::UndoNo, mine.front(), question.request);
            },
            timeout);
    }

    RoomGame current() const override {
        const PageRoom* page = pageRoom();
        if (!page) return {};
        RoomGame now{page->state.game(), page->state.lastSeq(), {}};
        for (int seat = 1; seat <= now.game.playerCount; ++seat) now.claimed[seat] = page->state.claimed(seat) ? 1 : 0;
        return now;
    }

    RoomStatus status() const override {
        RoomStatus status;
        if (const PageRoom* page = pageRoom()) {
            status.link = page->link;
            status.closed = page->state.closed();
            status.lastSeq = page->state.lastSeq();
        }
        status.connected = page_online_connected() != 0;
        return status;
    }

    void leave() override {
        if (left_) return;
        left_ = true;
        page_online_leave();
    }

private:
    static RoomEvent undoEvent(EventKind kind, int seat, std::uint64_t target) {
        RoomEvent event;
        event.kind = kind;
        event.seat = seat;
        event.target = target;
        return event;
    }

    bool namedSeats_ = false;
    bool left_ = false;
};

std::optional<RoomEvent> claimOf(const RoomState& room, int seat, const PublicKey& me) {
    if (!room.started() || room.over() || room.claimed(seat)) return std::nullopt;
    RoomEvent claim;
    claim.kind = EventKind::Claim;
    claim.seat = seat;
    claim.key = me;
    return claim;
}

// A host's room on the page's server, or the room of a page link, joined.
std::unique_ptr<RemoteSeats> openPageRoom(const RoomRequest& request, const Board& templateBoard,
                                          const GameState* hosted, std::string& error) {
    const Clock::time_point deadline = Clock::now() + request.bound;
    // What the game drew so far is shown while the online script comes and the server answers.
    platform::awaitOutside(0);
    if (!page_online_load()) {
        error = answered();
        return nullptr;
    }
    const std::string secret = hosted ? toHex(newRoomSecret()) : std::string();
    if (!page_online_connect(request.link.c_str(), request.server.c_str(), secret.c_str())) {
        error = answered();
        return nullptr;
    }
    auto seats = std::make_unique<PageRemoteSeats>(!request.seats.empty());
    PageRoom& page = *pageRoom();
    const PublicKey me = page.key.publicKey();
    if (boardHash(page.templateBoard) != boardHash(templateBoard)) {
        error = "le modèle du jeu n'est pas celui de la page";
        return nullptr;
    }
    if (hosted) {
        RoomEvent start{.kind = EventKind::Start, .playerCount = hosted->playerCount, .board = boardHash(templateBoard),
                        .key = me};
        for (int seat = 1; seat <= hosted->playerCount; ++seat) start.names.push_back(hosted->playerNames[seat].str());
        const PublishResult started = send(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (room.started()) return std::nullopt;
                return start;
            },
            left(deadline));
        if (started.outcome != PublishOutcome::Taken) {
            error = "la partie n'a pas pu être créée sur le serveur";
            return nullptr;
        }
    } else if (!waitFor([] { return pageRoom() && pageRoom()->state.started(); }, deadline)) {
        error = "rien n'est venu de la partie de ce lien";
        return nullptr;
    } else {
        // A page that joins late, or comes back, reads the whole log before it shows the game.
        waitFor([] { return page_online_caught_up() != 0; }, std::min(deadline, Clock::now() + CatchUpBound));
    }
    for (const std::string& asked : request.seats) {
        const std::optional<int> seat = pageRoom() ? seatAskedFor(pageRoom()->state, asked) : std::nullopt;
        if (seat) send([&](const RoomState& room) { return claimOf(room, *seat, me); }, left(deadline));
        if (!seat || !pageRoom() || !pageRoom()->state.claimed(*seat) || pageRoom()->state.seatKey(*seat) != me) {
            error = "pas de place libre au nom de " + asked;
            return nullptr;
        }
    }
    return seats;
}

const bool openerSet = (setRoomOpener(openPageRoom), true);

}  // namespace
