// The page's room: the log that the page's online script reads is judged here, by the game's own
// rules, and the events of this page's seats are built and signed here. The script carries the
// messages to and from the server; this file never sees a socket. Built into the web version only,
// when it has its online script.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "files/game_file_check.h"
#include "online/hex_text.h"
#include "online/presence.h"
#include "online/room_keys.h"
#include "online/room_state.h"

namespace {

struct PageRoom {
    RoomSecret secret{};
    RoomKeys keys;
    SeatKey key;
    Board templateBoard{};
    RoomState state;
    // A move met out of step once makes this page read the log again; met again, it is refused.
    std::uint64_t divergedAt = 0;
};

std::unique_ptr<PageRoom> room;

// Where the web build embeds the template (platform/web/web_machine.cpp copies it into the game's folder).
constexpr const char* BuiltInTemplate = "/template/trizel2.ind";

// clang-format off
// Hands the page the text of the last call: the script reads it at once, before any other call.
EM_JS(void, page_room_answer, (const char* text), { Module.trizelleRoomAnswer = UTF8ToString(text); });
// clang-format on

void answer(const std::string& text) { page_room_answer(text.c_str()); }

// The signed text of an event this page may send now, or nothing when the room refuses it.
void answerEvent(std::optional<RoomEvent> event) {
    if (!room || !event) return answer("");
    event->base = room->state.lastSeq();
    signEvent(*event, room->keys.name, room->key);
    if (room->state.judge(*event).verdict != Verdict::Accepted) return answer("");
    answer(encodeEvent(*event));
}

std::vector<std::uint8_t> bytesOfHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    if (hex.size() % 2 != 0 || !fromHex(hex, bytes)) bytes.clear();
    return bytes;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Opens the room of `secretHex` with the seat key `keyHex` (a new key when empty); false when
// either is no such thing or the template cannot be read. Answers the key's secret text.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_room_open(const char* secretHex, const char* keyHex) {
    RoomSecret secret{};
    if (!fromHex(secretHex, secret)) return 0;
    const std::string keyText = keyHex;
    const std::optional<SeatKey> key = keyText.empty() ? SeatKey::generate() : SeatKey::fromSecretHex(keyText);
    if (!key) return 0;
    // The build's own template, which the game's folder may not have received yet.
    StoredGame templateGame;
    if (readGameQuietly(FileName(BuiltInTemplate), templateGame) != 0) return 0;
    const RoomKeys keys = deriveRoomKeys(secret);
    room = std::make_unique<PageRoom>(PageRoom{secret, keys, *key, templateGame.board,
                                               RoomState(templateGame.board, keys.name), 0});
    answer(key->secretHex());
    return 1;
}

// Answers a fresh room secret, for the page that hosts.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_new_secret() { answer(toHex(newRoomSecret())); }

extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_close() { room.reset(); }

// Answers the room's name on the server.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_name() { answer(room ? room->keys.name : ""); }

// The message stored at `seq`, sealed, in hexadecimal. Answers 0 when it was applied, 1 when the
// rules refused it (or it was no event of the room), 2 when this page is out of step and must read
// the log again from its start.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_room_take(double seq, const char* payloadHex) {
    if (!room) return 1;
    const auto at = static_cast<std::uint64_t>(seq);
    const std::vector<std::uint8_t> payload = bytesOfHex(payloadHex);
    const std::optional<std::string> text =
        openMessage(room->keys, std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    const std::optional<RoomEvent> event = text ? decodeEvent(*text) : std::nullopt;
    answer(text ? *text : "");
    if (!event) {
        room->state.skip(at);
        return 1;
    }
    const Judgement judgement = room->state.apply(*event, at);
    if (judgement.verdict == Verdict::Diverged) {
        if (room->divergedAt != at) {
            room->divergedAt = at;
            room->state = RoomState(room->templateBoard, room->keys.name);
            return 2;
        }
        room->state.skip(at);
        return 1;
    }
    return judgement.verdict == Verdict::Accepted ? 0 : 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE double trizelle_room_last_seq() {
    return room ? static_cast<double>(room->state.lastSeq()) : 0;
}

// Answers `text` sealed with the room's key, in hexadecimal.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_seal(const char* text) {
    if (!room) return answer("");
    const std::string payload = sealMessage(room->keys, text);
    answer(toHex(std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size())));
}

// The events this page may send, each answered signed and based on the last event read, or empty.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_start(int players, const char* namesHex) {
    if (!room) return answer("");
    RoomEvent event;
    event.kind = EventKind::Start;
    event.playerCount = players;
    event.board = boardHash(room->templateBoard);
    event.key = room->key.publicKey();
    // The names as the game holds them (code page 437), each in hexadecimal, one blank between.
    std::string_view rest = namesHex;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::vector<std::uint8_t> name = bytesOfHex(rest.substr(0, blank));
        event.names.emplace_back(name.begin(), name.end());
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    answerEvent(event);
}

extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_claim(int seat) {
    if (!room) return answer("");
    RoomEvent event;
    event.kind = EventKind::Claim;
    event.seat = seat;
    event.key = room->key.publicKey();
    answerEvent(event);
}

// `pathText` names the holes of one whole turn, joined by '-'.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_move(int seat, const char* pathText) {
    if (!room) return answer("");
    std::vector<std::int16_t> path;
    for (std::string_view rest = pathText; !rest.empty();) {
        const std::size_t dash = rest.find('-');
        const std::string_view word = rest.substr(0, dash);
        // Hole numbers only: the rules judge the rest.
        if (word.empty() || word.size() > 3) return answer("");
        int hole = 0;
        for (char c : word) {
            if (c < '0' || c > '9') return answer("");
            hole = hole * 10 + (c - '0');
        }
        path.push_back(static_cast<std::int16_t>(hole));
        rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
    }
    answerEvent(room->state.prepareMove(seat, path));
}

// The whole turn the computer chooses at `level` for `seat`, when it is that seat's turn.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_computer_move(int seat, int level, int seed) {
    if (!room || !room->state.started() || room->state.over() || room->state.game().currentPlayer != seat)
        return answer("");
    const TurnPath turn =
        engine::chooseTurn(room->state.game(), static_cast<engine::Level>(level), static_cast<std::uint32_t>(seed));
    const std::vector<std::int16_t> path(turn.holes.begin(), turn.holes.begin() + turn.length);
    answerEvent(room->state.prepareMove(seat, path));
}

extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_resign(int seat) {
    if (!room) return answer("");
    RoomEvent event;
    event.kind = EventKind::Resign;
    event.seat = seat;
    answerEvent(event);
}

// Answers this page's presence, signed, with `counter` (the wall clock in milliseconds).
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_presence(double counter) {
    if (!room) return answer("");
    Presence presence{room->key.publicKey(), room->state.lastSeq(), static_cast<std::uint64_t>(counter)};
    answer(encodePresence(presence, room->keys.name, room->key));
}

// Answers the room as the panel shows it, in JSON: whether the game started, whose turn it is,
// and each seat's name (code page 437 in hexadecimal), whether it is claimed and whether it is
// this page's.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_room_summary() {
    if (!room) return answer("null");
    const RoomState& state = room->state;
    const GameState& game = state.game();
    const PublicKey& me = room->key.publicKey();
    std::string text = "{\"started\":" + std::string(state.started() ? "true" : "false") +
                       ",\"over\":" + (state.over() ? "true" : "false") +
                       ",\"closed\":" + (state.closed() ? "true" : "false") +
                       ",\"host\":" + (state.started() && state.host() == me ? "true" : "false") +
                       ",\"current\":" + std::to_string(game.currentPlayer) +
                       ",\"winner\":" + std::to_string(game.winner) +
                       ",\"moves\":" + std::to_string(state.movesPlayed()) +
                       ",\"position\":" + quoted(toHex(positionHash(game))) + ",\"seats\":[";
    for (int seat = 1; state.started() && seat <= game.playerCount; ++seat) {
        const std::string& name = game.playerNames[seat].str();
        if (seat > 1) text += ",";
        text += "{\"seat\":" + std::to_string(seat) + ",\"name\":" +
                quoted(toHex(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()))) +
                ",\"claimed\":" + (state.claimed(seat) ? "true" : "false") +
                ",\"mine\":" + (state.seatKey(seat) == me ? "true" : "false") +
                ",\"active\":" + (game.activeFlags[seat] == 1 ? "true" : "false") + "}";
    }
    answer(text + "]}");
}
