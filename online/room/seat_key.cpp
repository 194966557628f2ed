// A seat's key pair (Ed25519): the public half is claimed in the room's log, the secret one signs.
#include "online/room/seat_key.h"

#include <sodium.h>

#include "online/room/hex_text.h"
#include "online/room/room_keys.h"

static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_SECRETKEYBYTES == 64 && crypto_sign_BYTES == 64);

SeatKey SeatKey::generate() {
    startSodium();
    SeatKey key;
    crypto_sign_keypair(key.public_.data(), key.secret_.data());
    return key;
}

std::optional<SeatKey> SeatKey::fromSecretHex(std::string_view text) {
    startSodium();
    SeatKey key;
    if (!fromHex(text, key.secret_)) return std::nullopt;
    // The secret key holds its seed and its public half; a text whose halves disagree is no key.
    std::array<std::uint8_t, 32> seed;
    crypto_sign_ed25519_sk_to_seed(seed.data(), key.secret_.data());
    std::array<std::uint8_t, 64> rebuilt;
    crypto_sign_seed_keypair(key.public_.data(), rebuilt.data(), seed.data());
    if (sodium_memcmp(rebuilt.data(), key.secret_.data(), rebuilt.size()) != 0) return std::nullopt;
    return key;
}

std::string SeatKey::secretHex() const { return toHex(secret_); }

Signature SeatKey::sign(std::string_view message) const {
    Signature signature;
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secret_.data());
    return signature;
}

bool verifySignature(const PublicKey& key, std::string_view message, const Signature& signature) {
    startSodium();
    return crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), key.data()) == 0;
}
