// Presence: each client says now and then, unstored and signed, that it is here and how far it has read.
#include "online/room/presence.h"

#include "online/room/hex_text.h"
#include "online/room/room_event.h"

namespace {

// encodePresence writes the body, signs it together with the room's name and appends the
// signature. decodePresence goes the other way: it splits the text into four words, reads them,
// rebuilds the body and checks the signature over it. As the room's name is signed but not sent, a
// presence from another room fails.
constexpr std::string_view Prefix = "trz1 here ";

std::string presenceBody(const Presence& presence) {
    return std::string(Prefix) + toHex(presence.key) + " " + std::to_string(presence.lastSeq) + " " +
           std::to_string(presence.counter);
}

bool readNumber(std::string_view word, std::uint64_t& value) {
    // Nineteen digits at most fit 64 bits without overflow. Leading zeros are refused, so a number
    // has one spelling; "0" itself is read.
    if (word.empty() || word.size() > 19 || (word.size() > 1 && word.front() == '0')) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

}  // namespace

std::string encodePresence(const Presence& presence, std::string_view roomName, const SeatKey& key) {
    const std::string body = presenceBody(presence);
    return body + " " + toHex(key.sign(signedText(roomName, body)));
}

std::optional<Presence> decodePresence(std::string_view text, std::string_view roomName) {
    if (text.size() > MaxEventBytes || !text.starts_with(Prefix)) return std::nullopt;
    std::string_view rest = text.substr(Prefix.size());
    std::string_view words[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t blank = rest.find(' ');
        // The first three words must be followed by a blank and the fourth must not, so a missing
        // or a fifth word is refused.
        if ((i < 3) == (blank == std::string_view::npos)) return std::nullopt;
        words[i] = rest.substr(0, blank);
        rest = i < 3 ? rest.substr(blank + 1) : std::string_view();
    }
    Presence presence;
    Signature signature;
    if (!fromHex(words[0], presence.key) || !readNumber(words[1], presence.lastSeq) ||
        !readNumber(words[2], presence.counter) || !fromHex(words[3], signature))
        return std::nullopt;
    // Anything read must be what this encoder writes: the body is rebuilt, then checked.
    const std::string body = presenceBody(presence);
    // This proves that the sender holds the key it names, not that the key has a seat.
    if (text.substr(0, body.size()) != body || !verifySignature(presence.key, signedText(roomName, body), signature))
        return std::nullopt;
    return presence;
}
