// The remote seats of an online game on the page: the page's room (online/page/page_room.h) for what
// the log holds, the page's online script (online/page/page_script.h) for what goes to the server.
// Built into the web version only.
#include <algorithm>
#include <chrono>
#include <optional>

#include "online/page/page_room.h"
#include "online/page/page_script.h"
#include "online/room/room_request.h"
#include "online/room/hex_text.h"
#include "online/room/host_seats.h"
#include "online/room/take_back_events.h"
#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "texts/texts.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using pagescript::send;
using pagescript::waitFor;

// How long a page that joins waits to have read as far as the log goes.
constexpr milliseconds CatchUpBound{3000};

milliseconds left(Clock::time_point deadline) {
    return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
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

class PageRemoteSeats final : public OnlineRoom {
public:
    ~PageRemoteSeats() override { leave(); }

    bool plays(int seat) const override {
        const PageRoom* page = pageRoom();
        if (!page) return false;
        const RoomState& room = page->log.state();
        const PublicKey& me = page->key.publicKey();
        // The host's own seats are claimed from the start; an open seat waits for its guest.
        return room.started() && seat >= 1 && seat <= room.game().playerCount && room.claimed(seat) &&
               room.seatKey(seat) == me;
    }

    std::optional<RoomHappening> next(std::uint64_t after, milliseconds timeout) override {
        std::optional<RoomHappening> found;
        waitFor(
            [&] {
                const PageRoom* page = pageRoom();
                if (!page) return true;
                found = page->log.happeningAfter(after);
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
            [&](const RoomState& room) { return takeBackAsk(room, seat); }, timeout);
        if (result.outcome != PublishOutcome::Taken) return std::nullopt;
        return result.seq;
    }

    TakeBackState takeBackState(std::uint64_t request) const override {
        const PageRoom* page = pageRoom();
        if (!page) return TakeBackState::Refused;
        if (page->log.agreed(request)) return TakeBackState::Agreed;
        const std::optional<UndoRequest>& open = page->log.state().undoRequest();
        return open && open->askSeq == request ? TakeBackState::Waiting : TakeBackState::Refused;
    }

    void withdrawTakeBack(std::uint64_t request, milliseconds timeout) override {
        send([&](const RoomState& room) { return takeBackWithdrawal(room, request); }, timeout);
    }

    std::optional<TakeBackQuestion> takeBackQuestion() const override {
        const PageRoom* page = pageRoom();
        if (!page) return std::nullopt;
        const std::optional<UndoRequest> request = takeBackWaitingFor(page->log.state(), page->key.publicKey());
        if (!request) return std::nullopt;
        return TakeBackQuestion{request->askSeq, request->asker, page->log.state().game().previousPlayer};
    }

    void answerTakeBack(const TakeBackQuestion& question, bool agree, milliseconds timeout) override {
        const PageRoom* page = pageRoom();
        if (!page) return;
        const PublicKey me = page->key.publicKey();
        send([&](const RoomState& room) { return takeBackAnswer(room, me, question.request, agree); }, timeout);
    }

    // The page's computers think with the room's seed, as every other machine would for them.
    std::optional<std::uint32_t> computerSeed() const override {
        const PageRoom* page = pageRoom();
        if (!page) return std::nullopt;
        return ::computerSeed(page->keys.name, page->log.state().game(), page->log.state().movesPlayed());
    }

    RoomGame current() const override {
        const PageRoom* page = pageRoom();
        if (!page) return {};
        RoomGame now{page->log.state().game(), page->log.state().lastSeq(), {}};
        for (int seat = 1; seat <= now.game.playerCount; ++seat) now.claimed[seat] = page->log.state().claimed(seat) ? 1 : 0;
        return now;
    }

    RoomStatus status() const override {
        RoomStatus status;
        if (const PageRoom* page = pageRoom()) {
            status.link = page->link;
            status.closed = page->log.state().closed();
            status.lastSeq = page->log.state().lastSeq();
            status.full = page->log.full();
        }
        status.connected = pagescript::connected();
        return status;
    }

    void leave() override {
        if (left_) return;
        left_ = true;
        pagescript::leave();
    }

private:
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

}  // namespace

std::unique_ptr<OnlineRoom> openPageRoom(const RoomRequest& request, const Board& templateBoard,
                                          const GameState* hosted, std::string& error) {
    const Clock::time_point deadline = Clock::now() + request.bound;
    // What the game drew so far is shown while the online script comes and the server answers.
    platform::awaitOutside(0);
    if (!pagescript::load(error)) return nullptr;
    const std::string secret = hosted ? toHex(newRoomSecret()) : std::string();
    if (!pagescript::connect(request.link, request.server, secret, error)) return nullptr;
    auto seats = std::make_unique<PageRemoteSeats>();
    PageRoom& page = *pageRoom();
    const PublicKey me = page.key.publicKey();
    if (boardHash(page.templateBoard) != boardHash(templateBoard)) {
        error = text(Text::OnlinePageTemplate);
        return nullptr;
    }
    if (hosted) {
        RoomEvent start{.kind = EventKind::Start, .playerCount = hosted->playerCount, .board = boardHash(templateBoard),
                        .key = me, .rules = hosted->rules};
        for (int seat = 1; seat <= hosted->playerCount; ++seat) start.names.push_back(hosted->playerNames[seat].str());
        std::vector<std::string> asked;
        for (const std::string& seat : request.seats) asked.push_back(codePageName(seat));
        const HostsSeats own = hostsSeats(start.names, asked, true);
        if (own.unknown) {
            error = filled(Text::OnlinePageNoSeatNamed, {request.seats[*own.unknown]});
            return nullptr;
        }
        start.openSeats = seatsOpenToGuests(start.names, own.own);
        const PublishResult started = send(
            [&](const RoomState& room) -> std::optional<RoomEvent> {
                if (room.started()) return std::nullopt;
                return start;
            },
            left(deadline));
        if (started.outcome != PublishOutcome::Taken) {
            error = text(Text::OnlineNotCreated);
            return nullptr;
        }
    } else if (!waitFor([] { return pageRoom() && pageRoom()->log.state().started(); }, deadline)) {
        error = text(Text::OnlineNothingFromLink);
        return nullptr;
    } else {
        // A page that joins late, or comes back, reads the whole log before it shows the game.
        waitFor(pagescript::caughtUp, std::min(deadline, Clock::now() + CatchUpBound));
    }
    for (const std::string& asked : request.seats) {
        const std::optional<int> seat = pageRoom() ? seatAskedFor(pageRoom()->log.state(), asked) : std::nullopt;
        if (seat) send([&](const RoomState& room) { return claimOf(room, *seat, me); }, left(deadline));
        // A page that comes back (a tab closed, a reload) to find its computer played on by another
        // watches the game.
        if (seat && pageRoom() && pageRoom()->log.state().handedOverFrom(*seat, me)) continue;
        if (!seat || !pageRoom() || !pageRoom()->log.state().claimed(*seat) || pageRoom()->log.state().seatKey(*seat) != me) {
            error = filled(Text::OnlinePageSeatNotFree, {asked});
            return nullptr;
        }
    }
    return seats;
}
