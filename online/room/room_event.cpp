// The events of a room's log and their text: one line of ASCII words, signed, read strictly.
#include "online/room/room_event.h"

#include <array>
#include <limits>
#include <utility>

#include "online/room/hex_text.h"
#include "rules/board.h"

namespace {

// First word of the event text and of the signed text alike, so changing it makes stored events
// unreadable and their signatures no longer match.
constexpr std::string_view Version = "trz1";
// The word of a start event that names the rules, when they are not the game's own.
constexpr std::string_view RulesPrefix = "rules=";

// Read both ways: kindWord goes from kind to word, decodeEvent from word to kind. A new kind needs
// its row here and a case in both readFields and eventBody, with the same fields in the same
// order.
constexpr std::array<std::pair<EventKind, std::string_view>, 10> KindWords{{
    {EventKind::Start, "start"},
    {EventKind::Claim, "claim"},
    {EventKind::Move, "move"},
    {EventKind::UndoAsk, "undo-ask"},
    {EventKind::UndoYes, "undo-yes"},
    {EventKind::UndoNo, "undo-no"},
    {EventKind::Resign, "resign"},
    {EventKind::End, "end"},
    {EventKind::Handover, "handover"},
    {EventKind::Pass, "pass"},
}};

std::string_view kindWord(EventKind kind) {
    for (const auto& [k, word] : KindWords)
        if (k == kind) return word;
    // A kind without a row gives an empty word, which leaves two blanks in a row in the text, and
    // splitWords refuses that on reading.
    return {};
}

// Hex keeps blanks and bytes outside ASCII in a name from breaking the line into wrong words: "AB"
// goes out as 4142. An empty name needs the dash because an empty word is refused, and no hex text
// can be mistaken for it.
std::string nameWord(const std::string& name) {
    if (name.empty()) return "-";
    return toHex(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

// Numbers joined by dashes: a path's holes, a start's open seats.
template <typename Number>
std::string dashed(const std::vector<Number>& numbers) {
    std::string word;
    for (Number number : numbers) {
        if (!word.empty()) word += '-';
        word += std::to_string(number);
    }
    return word;
}

// Splits on single blanks; a text with any other byte outside ! .. ~, or an empty word, is refused.
std::optional<std::vector<std::string_view>> splitWords(std::string_view text) {
    // The words are views into `text`, not copies, so they hold only as long as the caller's text
    // does.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The index runs one past the end so that the last word is closed by the same branch as the
    // others; the size is tested first, so `text[i]` is not read there.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            // Catches a leading, trailing or doubled blank, and the empty text too.
            if (i == start) return std::nullopt;
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (text[i] < '!' || text[i] > '~') {
            return std::nullopt;
        }
    }
    return words;
}

// Decimal digits without a leading zero (0 itself excepted), at most `limit`.
std::optional<std::uint64_t> readNumber(std::string_view word, std::uint64_t limit) {
    // Twenty digits are the length of the largest 64-bit number. Refusing leading zeros leaves
    // each number one spelling, which signedBy counts on when it writes the event out again.
    if (word.empty() || word.size() > 20 || (word.size() > 1 && word.front() == '0')) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the value neither wraps nor passes the limit. With limit
        // 61 and value 6, the digit 1 passes, as (61 - 1) / 10 is 6, but the digit 5 fails, as (61
        // - 5) / 10 is 5. The first test keeps `limit - digit` from wrapping below zero.
        if (digit > limit || value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::string> readName(std::string_view word) {
    if (word == "-") return std::string();
    // Two hex digits make one byte, so the length must be even, and the limit counts bytes of the
    // name, not digits. An empty word is refused because the empty name is written as a dash.
    if (word.empty() || word.size() % 2 != 0 || word.size() / 2 > PlayerName::maxLength) return std::nullopt;
    std::string name(word.size() / 2, '\0');
    if (!fromHex(word, std::span(reinterpret_cast<std::uint8_t*>(name.data()), name.size()))) return std::nullopt;
    // The name line cannot show control bytes; no player setup dialog types them.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    return name;
}

std::string seatsWord(const std::vector<int>& seats) { return seats.empty() ? "-" : dashed(seats); }

// Seats of a game of `players`, ascending and each once, or "-" for none.
std::optional<std::vector<int>> readSeats(std::string_view word, int players) {
    std::vector<int> seats;
    // Must come before the splitting, which would see a lone dash as two empty numbers and refuse
    // it.
    if (word == "-") return seats;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = word.find('-', start);
        const std::string_view part = word.substr(start, dash == std::string_view::npos ? dash : dash - start);
        const std::optional<std::uint64_t> seat = readNumber(part, static_cast<std::uint64_t>(players));
        // Strictly ascending order gives each set of seats one spelling: "2-4" is read, "4-2" and
        // "2-2" are not. A dash at either end leaves an empty part, which readNumber refuses.
        if (!seat || *seat == 0 || (!seats.empty() && static_cast<int>(*seat) <= seats.back())) return std::nullopt;
        seats.push_back(static_cast<int>(*seat));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return seats;
}

// Checks only the form of a path: each hole from 1 to HoleCount, and from two to MaxPathHoles of
// them. Unlike seats, holes may come in any order and repeat; whether the move is legal is not
// decided here.
std::optional<std::vector<std::int16_t>> readPath(std::string_view word) {
    std::vector<std::int16_t> path;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = word.find('-', start);
        const std::string_view part = word.substr(start, dash == std::string_view::npos ? dash : dash - start);
        const std::optional<std::uint64_t> hole = readNumber(part, HoleCount);
        if (!hole || *hole == 0 || path.size() == MaxPathHoles) return std::nullopt;
        path.push_back(static_cast<std::int16_t>(*hole));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (path.size() < 2) return std::nullopt;
    return path;
}

// Reads the words after the kind; false for any departure from the kind's layout.
bool readFields(RoomEvent& event, const std::vector<std::string_view>& words) {
    const std::size_t count = words.size();
    // readNumber bounds only the top, so zero is refused here: seats count from one.
    auto seat = [&](std::string_view word, int highest) {
        const std::optional<std::uint64_t> value = readNumber(word, static_cast<std::uint64_t>(highest));
        if (!value || *value == 0) return false;
        event.seat = static_cast<int>(*value);
        return true;
    };
    // An event's base may be 0, for an empty log, but a target names a message in the log, so 0 is
    // refused.
    auto sequence = [&](std::string_view word) {
        const std::optional<std::uint64_t> value = readNumber(word, std::numeric_limits<std::uint64_t>::max());
        if (!value || *value == 0) return false;
        event.target = *value;
        return true;
    };
    switch (event.kind) {
        case EventKind::Start: {
            const std::optional<std::uint64_t> players = count > 4 ? readNumber(words[0], MaxPlayers) : std::nullopt;
            if (!players || (*players != 2 && *players != 3 && *players != 4 && *players != 6)) return false;
            event.playerCount = static_cast<int>(*players);
            // Four fixed words, then one name for each player: a game of two has 6 words, or 7
            // with the rules word. The count is checked before words[1] and those after it are
            // touched.
            const std::size_t named = 4 + *players;
            if ((count != named && count != named + 1) || !fromHex(words[1], event.board) || !fromHex(words[2], event.key))
                return false;
            // Bounded by this game's own player count, not by MaxPlayers, so a game of two cannot
            // open seat 3.
            std::optional<std::vector<int>> open = readSeats(words[3], event.playerCount);
            if (!open) return false;
            event.openSeats = std::move(*open);
            // After the names, only when the game is played by other rules than the game's own:
            // a start without it, as every start before it, is a game by the default rules.
            if (count == named + 1) {
                const std::string_view word = words[named];
                if (!word.starts_with(RulesPrefix)) return false;
                const std::optional<RuleSet> rules = readRuleSetWord(word.substr(RulesPrefix.size()));
                // Default rules spelled out are refused because eventBody leaves them out: the
                // text written again for the signature check would differ from the one read.
                if (!rules || *rules == DefaultRules) return false;
                event.rules = *rules;
            }
            for (std::size_t i = 4; i < named; ++i) {
                std::optional<std::string> name = readName(words[i]);
                if (!name) return false;
                event.names.push_back(std::move(*name));
            }
            return true;
        }
        case EventKind::Claim:
        case EventKind::Handover:
            // The count is tested first, which makes the indexing after it valid; the cases below
            // rely on the same order.
            return count == 2 && seat(words[0], MaxPlayers) && fromHex(words[1], event.key);
        case EventKind::Move: {
            if (count != 4 || !seat(words[0], MaxPlayers) || !fromHex(words[1], event.before) ||
                !fromHex(words[2], event.after))
                return false;
            std::optional<std::vector<std::int16_t>> path = readPath(words[3]);
            if (!path) return false;
            event.path = std::move(*path);
            return true;
        }
        case EventKind::Pass:
            return count == 3 && seat(words[0], MaxPlayers) && fromHex(words[1], event.before) &&
                   fromHex(words[2], event.after);
        case EventKind::UndoAsk:
        case EventKind::UndoYes:
        case EventKind::UndoNo:
            return count == 2 && seat(words[0], MaxPlayers) && sequence(words[1]);
        case EventKind::Resign:
            return count == 1 && seat(words[0], MaxPlayers);
        case EventKind::End:
            return count == 0;
    }
    return false;
}

}  // namespace

// Everything of an event but its signature, used for both the published and the signed text. The
// order of the words must match readFields. A resignation of seat 3 after message 12 gives "trz1
// 12 resign 3".
std::string eventBody(const RoomEvent& event) {
    std::string body = std::string(Version) + " " + std::to_string(event.base) + " " + std::string(kindWord(event.kind));
    auto add = [&](const std::string& word) { body += " " + word; };
    switch (event.kind) {
        case EventKind::Start:
            add(std::to_string(event.playerCount));
            add(toHex(event.board));
            add(toHex(event.key));
            add(seatsWord(event.openSeats));
            // The names must be as many as playerCount, since readFields finds the rules word by
            // counting past them.
            for (const std::string& name : event.names) add(nameWord(name));
            if (event.rules != DefaultRules) add(std::string(RulesPrefix) + ruleSetWord(event.rules));
            break;
        case EventKind::Claim:
        case EventKind::Handover:
            add(std::to_string(event.seat));
            add(toHex(event.key));
            break;
        case EventKind::Move:
            add(std::to_string(event.seat));
            add(toHex(event.before));
            add(toHex(event.after));
            add(dashed(event.path));
            break;
        case EventKind::Pass:
            add(std::to_string(event.seat));
            add(toHex(event.before));
            add(toHex(event.after));
            break;
        case EventKind::UndoAsk:
        case EventKind::UndoYes:
        case EventKind::UndoNo:
            add(std::to_string(event.seat));
            add(std::to_string(event.target));
            break;
        case EventKind::Resign:
            add(std::to_string(event.seat));
            break;
        case EventKind::End:
            break;
    }
    return body;
}

// The room's name is signed but not part of the published event, so an event copied into a room of
// another name does not verify there.
std::string signedText(std::string_view roomName, std::string_view body) {
    return std::string(Version) + " room " + std::string(roomName) + " " + std::string(body);
}

// The signature goes last and is taken as it stands, so signEvent has to run before this.
std::string encodeEvent(const RoomEvent& event) { return eventBody(event) + " " + toHex(event.signature); }

// Checks form only: a decoded event may still carry a wrong signature, which signedBy tells once
// the key is known.
std::optional<RoomEvent> decodeEvent(std::string_view text) {
    if (text.size() > MaxEventBytes) return std::nullopt;
    const std::optional<std::vector<std::string_view>> words = splitWords(text);
    // Version, base, kind and signature at least.
    if (!words || words->size() < 4 || (*words)[0] != Version) return std::nullopt;
    RoomEvent event;
    const std::optional<std::uint64_t> base = readNumber((*words)[1], std::numeric_limits<std::uint64_t>::max());
    if (!base) return std::nullopt;
    event.base = *base;
    bool known = false;
    for (const auto& [kind, word] : KindWords)
        if ((*words)[2] == word) {
            event.kind = kind;
            known = true;
        }
    if (!known || !fromHex(words->back(), event.signature)) return std::nullopt;
    // The four words required above keep this range valid; with exactly four, as in an end event,
    // it is empty.
    if (!readFields(event, std::vector<std::string_view>(words->begin() + 3, words->end() - 1))) return std::nullopt;
    return event;
}

// Call it once every other field is set, the base included: changing one afterwards makes the
// signature fail.
void signEvent(RoomEvent& event, std::string_view roomName, const SeatKey& key) {
    event.signature = key.sign(signedText(roomName, eventBody(event)));
}

// Verifies against the text written again from the fields, not the text received, so reading and
// writing must agree word for word.
bool signedBy(const RoomEvent& event, std::string_view roomName, const PublicKey& key) {
    return verifySignature(key, signedText(roomName, eventBody(event)), event.signature);
}
