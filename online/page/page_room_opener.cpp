// A room on the page: the page's online script connects it, the room's core opens it and plays
// it through the page's carrier (online/page/page_room_carrier.h), as on every other machine.
// Built into the web version only.
#include "online/page/page_room_opener.h"

#include <chrono>
#include <memory>

#include "online/page/page_room.h"
#include "online/page/page_room_carrier.h"
#include "online/page/page_script.h"
#include "online/room/hex_text.h"
#include "online/room/room_opening.h"
#include "online/room/room_seats.h"
#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "texts/texts.h"

namespace {

std::string codePageName(std::string_view typed) {
    const std::vector<std::uint8_t> bytes = platform::typedTextBytes(typed);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::unique_ptr<OnlineRoom> openPageRoom(const RoomRequest& request, const Board& templateBoard,
                                          const GameState* hosted, std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + request.bound;
    // What the game drew so far is shown while the online script comes and the server answers.
    platform::awaitOutside(0);
    if (!pagescript::load(error)) return nullptr;
    const std::string secret = hosted ? toHex(newRoomSecret()) : std::string();
    if (!pagescript::connect(request.link, request.server, secret, error)) return nullptr;
    const PageRoom& page = *pageRoom();
    auto carrier = std::make_unique<PageRoomCarrier>(page.core);
    if (boardHash(page.templateBoard) != boardHash(templateBoard)) {
        error = text(Text::OnlinePageTemplate);
        return nullptr;
    }
    RoomOpening opening;
    opening.hosted = hosted;
    opening.templateBoard = templateBoard;
    for (const std::string& seat : request.seats) opening.seatNames.push_back(codePageName(seat));
    // The page's panel picks a seat by its number.
    opening.seatsByNumber = true;
    const std::shared_ptr<RoomCore> core = page.core;
    const std::string link = page.link;
    if (!openRoom(*core, *carrier, opening, deadline, error)) return nullptr;
    return std::make_unique<RoomSeats>(core, std::move(carrier), link);
}
