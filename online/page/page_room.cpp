// The page's room: the log that the page's online script reads is judged here, by the game's own
// rules, and the events of this page's seats are signed here. The script carries the messages to
// and from the server; this file never sees a socket. Built into the web version only, when it
// has its online script.
#include "online/page/page_room.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/game_file_check.h"
#include "online/room/computer_takeover.h"
#include "online/room/hex_text.h"
#include "online/room/presence.h"
#include "platform/font.h"
#include "texts/texts.h"

namespace {

std::unique_ptr<PageRoom> room;

// Where the web build embeds the template (platform/web/web_machine.cpp copies it into the game's folder).
constexpr const char* BuiltInTemplate = "/template/trizel2.ind";

// clang-format off
// Hands the page the text of the last call: the script reads it at once, before any other call.
EM_JS(void, page_room_answer, (const char* text), { Module.trizelleRoomAnswer = UTF8ToString(text); });
// clang-format on

void answer(const std::string& text) { page_room_answer(text.c_str()); }

std::vector<std::uint8_t> bytesOfHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    if (hex.size() % 2 != 0 || !fromHex(hex, bytes)) bytes.clear();
    return bytes;
}

std::string hexOf(std::string_view bytes) {
    return toHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A name's code page 437 bytes as a JSON string of the characters they stand for (é, à, ç...),
// written with ASCII escapes only, so that no byte of a name can break the text.
std::string jsonName(std::string_view name) {
    std::string text = "\"";
    for (const char byte : name) {
        const char32_t character = platform::CodePage437Unicode[static_cast<std::uint8_t>(byte)];
        if (character >= 0x20 && character < 0x7F && character != '"' && character != '\\') {
            text += static_cast<char>(character);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character));
            text += escaped;
        }
    }
    return text + "\"";
}

std::uint64_t lastSeqOf(const RoomCore& core) {
    return core.inspect([](const RoomLog& log) { return log.state().lastSeq(); });
}

std::string sealedOf(std::string_view hex) {
    const std::vector<std::uint8_t> bytes = bytesOfHex(hex);
    return std::string(bytes.begin(), bytes.end());
}

// The members heard within `within`, this page included.
std::set<PublicKey> heardWithin(const RoomCore& core, std::chrono::milliseconds within) {
    std::set<PublicKey> keys{core.key()->publicKey()};
    for (const Presence& presence : core.present(within)) keys.insert(presence.key);
    return keys;
}

// The room as the panel shows it, in JSON (see trizelle_room_summary).
std::string summaryOf(const RoomState& state, const PublicKey& me, const std::set<PublicKey>& here,
                      const std::string& link) {
    const GameState& game = state.game();
    std::set<PublicKey> watching = here;
    watching.erase(me);
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    std::string text = "{\"started\":" + flag(state.started()) + ",\"over\":" + flag(state.over()) +
                       ",\"closed\":" + flag(state.closed()) + ",\"host\":" + flag(state.started() && state.host() == me) +
                       ",\"current\":" + std::to_string(game.currentPlayer) +
                       ",\"winner\":" + std::to_string(game.winner) + ",\"moves\":" + std::to_string(state.movesPlayed()) +
                       ",\"position\":" + quoted(toHex(positionHash(game))) + ",\"link\":" + quoted(link) +
                       ",\"occupants\":[";
    for (int hole = 1; hole <= HoleCount; ++hole) text += (hole > 1 ? "," : "") + std::to_string(game.board[hole].occupant);
    text += "],\"owners\":[";
    for (int branch = 1; branch <= 6; ++branch)
        text += (branch > 1 ? "," : "") + std::to_string(game.branchOwners[branch]);
    text += "],\"seats\":[";
    for (int seat = 1; state.started() && seat <= game.playerCount; ++seat) {
        watching.erase(state.seatKey(seat));
        text += (seat > 1 ? "," : "") + std::string("{\"seat\":") + std::to_string(seat) +
                ",\"name\":" + jsonName(game.playerNames[seat].str()) + ",\"claimed\":" + flag(state.claimed(seat)) +
                ",\"mine\":" + flag(state.claimed(seat) && state.seatKey(seat) == me) + ",\"active\":" + flag(game.activeFlags[seat] == 1) +
                ",\"here\":" + flag(here.contains(state.seatKey(seat))) + "}";
    }
    return text + "],\"watching\":" + std::to_string(watching.size()) + "}";
}

}  // namespace

PageRoom* pageRoom() { return room.get(); }

// Opens the room of `secretHex` with the seat key `keyHex` (a new key when empty), reached through
// the page link `link`; false when either is no such thing or the template cannot be read.
// Answers the key's secret text.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_room_open(const char* secretHex, const char* keyHex, const char* link) {
    RoomSecret secret{};
    if (!fromHex(secretHex, secret)) return 0;
    const std::string keyText = keyHex;
    const std::optional<SeatKey> key = keyText.empty() ? SeatKey::generate() : SeatKey::fromSecretHex(keyText);
    if (!key) return 0;
    // The build's own template, which the game's folder may not have received yet.
    StoredGame templateGame;
    if (readGameQuietly(FileName(BuiltInTemplate), templateGame) != 0) return 0;
    room = std::make_unique<PageRoom>(PageRoom{std::make_shared<RoomCore>(templateGame.board, secret, *key),
                                               templateGame.board, link, std::chrono::steady_clock::now()});
    answer(key->secretHex());
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_close() { room.reset(); }

// Answers the room's name on the server.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_name() { answer(room ? room->core->keys().name : ""); }

// The message stored at `seq`, sealed, in hexadecimal. Answers 0 when it was applied, 1 when the
// rules refused it (or it was no event of the room), 2 when this page is out of step and must read
// the log again from its start; and the message's text.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_room_take(double seq, const char* payloadHex) {
    if (!room) return 1;
    RoomCore& core = *room->core;
    const auto at = static_cast<std::uint64_t>(seq);
    if (at <= lastSeqOf(core)) return 1;
    const TakenMessage taken = core.take(at, sealedOf(payloadHex));
    answer(taken.text);
    switch (taken.reading) {
        case Reading::Applied: return 0;
        case Reading::Refused: return 1;
        case Reading::ReadAgain: return 2;
    }
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE double trizelle_room_last_seq() {
    return room ? static_cast<double>(lastSeqOf(*room->core)) : 0;
}

// Answers `text` sealed with the room's key, in hexadecimal.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_seal(const char* text) {
    answer(room ? hexOf(sealMessage(room->core->keys(), text)) : "");
}

// Answers this page's presence, signed, with a counter above every earlier one (the script's
// `counter`, the wall clock in milliseconds, is the core's own too).
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_presence(double /*counter*/) {
    answer(room ? room->core->presence() : "");
}

// The page listens to the room's presence from now on: a machine it never heard has been silent
// for no longer than this.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_listening() {
    if (room) room->listeningSince = std::chrono::steady_clock::now();
}

// A sealed presence message of the room, in hexadecimal: whoever signed it is here.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_heard(const char* payloadHex) {
    if (room) room->core->hear(sealedOf(payloadHex));
}

// A computer seat left behind by a machine gone silent, when the rule gives it to this page:
// answers the signed handover's text and returns the log's last sequence it follows, or -1. The
// script publishes it: a call from the script never waits on the server.
extern "C" EMSCRIPTEN_KEEPALIVE double trizelle_room_takeover() {
    answer("");
    if (!room) return -1;
    const auto listened = std::chrono::steady_clock::now() - room->listeningSince;
    const std::optional<RoomEvent> event =
        room->core->handoverDue(std::chrono::duration_cast<std::chrono::milliseconds>(listened));
    if (!event) return -1;
    answer(encodeEvent(*event));
    return static_cast<double>(event->base);
}

// The room's log cannot be read on `server`: no reader service answered, or it refused; `detail` is
// what the connection said. Answers the game's own words for it, in the language of the run, so
// that the page says them as the desktop does.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_unreadable(const char* server, const char* detail) {
    answer(filled(Text::OnlineRoomUnreadable, {server, detail}));
}

// Answers the room as the panel shows it, in JSON: whether the game started, whose turn it is,
// the holes' occupants and the branches' owners, each seat's name, whether it is claimed, whether
// it is this page's and whether its machine was heard lately; and how many other machines were.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_summary() {
    if (!room) return answer("null");
    const RoomCore& core = *room->core;
    const PublicKey& me = core.key()->publicKey();
    // Here as the computer takeover counts it: heard within the silence that hands a seat over.
    const std::set<PublicKey> here = heardWithin(core, takeover::HolderSilence);
    answer(core.inspect([&](const RoomLog& log) { return summaryOf(log.state(), me, here, room->link); }));
}

