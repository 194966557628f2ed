// A seat's key pair (Ed25519): the public half is claimed in the room's log, the secret one signs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using PublicKey = std::array<std::uint8_t, 32>;
using Signature = std::array<std::uint8_t, 64>;

class SeatKey {
public:
    static SeatKey generate();
    // The text secretHex wrote; nothing for anything else.
    static std::optional<SeatKey> fromSecretHex(std::string_view text);

    std::string secretHex() const;
    const PublicKey& publicKey() const { return public_; }
    Signature sign(std::string_view message) const;

private:
    std::array<std::uint8_t, 64> secret_{};
    PublicKey public_{};
};

bool verifySignature(const PublicKey& key, std::string_view message, const Signature& signature);
