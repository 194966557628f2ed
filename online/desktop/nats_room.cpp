// The room of an online game over NATS: the connection, the resume record and the client made,
// then the room opened through the one opening routine of every carrier.
#include "online/desktop/nats_room.h"

#include <algorithm>
#include <mutex>

#include "online/desktop/resume_file.h"
#include "online/desktop/window_wait.h"
#include "online/room/room_opening.h"
#include "online/room/room_seats.h"
#include "online/room_client.h"
#include "online/small_file.h"
#include "platform/code_page_437.h"
#include "texts/texts.h"

namespace {

using std::chrono::milliseconds;

std::string codePageName(std::string_view typed) {
    const std::vector<std::uint8_t> bytes = platform::typedTextBytes(typed);
    return std::string(bytes.begin(), bytes.end());
}

// Some room was opened: the NATS client runs threads of its own.
bool natsStarted = false;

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
    // The client being opened, or null once the opening is over either way.
    void hold(RoomClient* client) {
        std::lock_guard lock(mutex_);
        client_ = client;
        if (abandoned_ && client) client->abandonSubmits();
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

std::unique_ptr<OnlineRoom> openRoomHere(const RoomRequest& request, const Board& templateBoard,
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
    RoomClientSettings settings;
    settings.room = link.room;
    settings.templateBoard = templateBoard;
    settings.key = key;
    // The game is always read from the room's log, from its start: never from the record's copy,
    // which a damaged file may have changed.
    auto client = std::make_unique<RoomClient>(connection, std::move(settings));
    opening.hold(client.get());
    if (!client->start(error)) {
        opening.hold(nullptr);
        error = filled(Text::OnlineRoomUnreadable, {serverUrl(link.server), error});
        return nullptr;
    }
    RoomOpening asked;
    asked.hosted = hosted;
    asked.templateBoard = templateBoard;
    for (const std::string& name : request.seats) asked.seatNames.push_back(codePageName(name));
    asked.returning = keptKey.has_value();
    asked.keyTrouble = !record->trouble().empty() ? record->trouble()
                       : record->key()            ? filled(Text::OnlineSeatOtherKey, {record->name()})
                                                  : "";
    const std::shared_ptr<RoomCore> core = client->core();
    const bool opened = openRoom(*core, *client, asked, deadline, error);
    opening.hold(nullptr);
    if (!opened) return nullptr;
    // The record is kept from the moment this machine holds its place in the room: one that could
    // not come back leaves the folder as it found it.
    std::shared_ptr<ResumeFile> kept = std::move(record);
    client->keepRecords([kept](const ResumeRecord& now) { kept->write(now); }, true);
    RoomClient& carrier = *client;
    // The game's own events: the window keeps answering while the server takes its time.
    RoomSeats::Aside aside = [&carrier](const std::function<SubmitResult()>& step) {
        return whileWindowAnswers(step, [&carrier] { carrier.abandonSubmits(); });
    };
    return std::make_unique<RoomSeats>(core, std::move(client), formatRoomLink(link), std::move(aside));
}

}  // namespace

std::unique_ptr<OnlineRoom> openNatsRoom(const RoomRequest& request, const Board& templateBoard,
                                         const GameState* hosted, std::string& error) {
    // Connecting, reading the room and claiming seats take the server's time: the window answers.
    const auto opening = std::make_shared<Opening>();
    std::string why;
    std::unique_ptr<OnlineRoom> seats = whileWindowAnswers(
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
    // A program that never went online never started the client.
    if (natsStarted) nats_CloseAndWait(2000);
}
