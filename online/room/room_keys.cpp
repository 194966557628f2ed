// What a room's secret gives its members: the room's name on the server and the key of its messages.
#include "online/room/room_keys.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "online/room/hex_text.h"

namespace {

// SHA-512 of a label and the secret; the page computes the same with any SHA-512.
std::array<std::uint8_t, crypto_hash_sha512_BYTES> labelledDigest(std::string_view label,
                                                                   std::span<const std::uint8_t> secret) {
    // Label and secret run on with no length between them, so the labels alone keep the uses
    // apart: door and box digests of one secret have nothing in common. A changed label leads to
    // another room or key.
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    crypto_hash_sha512_update(&state, reinterpret_cast<const unsigned char*>(label.data()), label.size());
    crypto_hash_sha512_update(&state, secret.data(), secret.size());
    std::array<std::uint8_t, crypto_hash_sha512_BYTES> digest;
    crypto_hash_sha512_final(&state, digest.data());
    return digest;
}

}  // namespace

// sodium_init returns 1 when already started, so calling this again is harmless; only a negative
// result throws.
void startSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

RoomKeys deriveRoomKeys(const RoomSecret& secret) {
    startSodium();
    RoomKeys keys;
    const auto door = labelledDigest("trz1 room door ", secret);
    keys.door = toHex(std::span(door).first(32));
    // The name is hashed from the door's 32 raw bytes, not its hexadecimal text. Whoever is shown
    // the door can thus work out the name but not boxKey, which comes from the secret itself.
    keys.name = roomNameOfDoor(std::span(door).first(32));
    const auto box = labelledDigest("trz1 room box ", secret);
    std::copy_n(box.begin(), keys.boxKey.size(), keys.boxKey.begin());
    return keys;
}

std::string roomNameOfDoor(std::span<const std::uint8_t> door) {
    startSodium();
    const auto name = labelledDigest("trz1 room name ", door);
    return toHex(std::span(name).first(16));
}

std::string sealMessage(const RoomKeys& keys, std::string_view text) {
    // Nonce (24 bytes), authentication tag (16), then the ciphertext, as long as the text: 5
    // characters make 45 bytes.
    std::string payload(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(payload.data());
    // The nonce must be drawn before sealing, which reads it from here; one used twice under the
    // same key would betray how two texts differ.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.data()),
                          text.size(), out, keys.boxKey.data());
    return payload;
}

std::optional<std::string> openMessage(const RoomKeys& keys, std::string_view payload) {
    constexpr std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Shorter payloads would make the unsigned subtraction below wrap to a huge size. Exactly 40
    // bytes is an empty text.
    if (payload.size() < overhead) return std::nullopt;
    std::string text(payload.size() - overhead, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(payload.data());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), in + crypto_secretbox_NONCEBYTES,
                                   payload.size() - crypto_secretbox_NONCEBYTES, in, keys.boxKey.data()) != 0)
        return std::nullopt;
    return text;
}
