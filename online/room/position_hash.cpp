// Digests every client computes alike: of a position (to notice divergence) and of a board's geometry.
#include "online/room/position_hash.h"

#include <sodium.h>

#include <algorithm>

#include <string>
#include <string_view>

#include "online/room/room_keys.h"

namespace {

// Each digest is made by laying values out as bytes in a fixed order and hashing them, so that
// machines of different byte order or struct padding agree. Each kind of text opens with its own
// label, which keeps a position, a board and a computer's seed apart. Changing a label, an order
// or a width changes the results, and clients would no longer agree.
void append16(std::string& bytes, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    // Low byte first: -2 becomes 0xfffe, written as fe ff.
    bytes.push_back(static_cast<char>(bits & 0xff));
    bytes.push_back(static_cast<char>(bits >> 8));
}

PositionHash digest(const std::string& bytes) {
    startSodium();
    std::array<std::uint8_t, crypto_hash_sha512_BYTES> full;
    crypto_hash_sha512(full.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    PositionHash hash;
    std::copy_n(full.begin(), hash.size(), hash.begin());
    return hash;
}

}  // namespace

PositionHash positionHash(const GameState& game) {
    std::string bytes = "trz1 position";
    for (const Hole& hole : game.board) append16(bytes, hole.occupant);
    append16(bytes, game.currentPlayer);
    // The flags are single bytes, widened to 16 bits like the rest.
    for (std::uint8_t flag : game.activeFlags) append16(bytes, flag);
    return digest(bytes);
}

PositionHash boardHash(const Board& board) {
    std::string bytes = "trz1 board";
    for (const Hole& hole : board)
        for (std::int16_t value :
             {hole.x, hole.y, hole.upRight, hole.upLeft, hole.right, hole.left, hole.downRight, hole.downLeft})
            append16(bytes, value);
    return digest(bytes);
}

std::uint32_t computerSeed(std::string_view roomName, const GameState& game, int movesPlayed) {
    const PositionHash position = positionHash(game);
    std::string bytes = "trz1 computer " + std::string(roomName) + " " + std::to_string(movesPlayed) + " ";
    bytes.append(position.begin(), position.end());
    const PositionHash mixed = digest(bytes);
    // Built by shifts, so the byte order of the machine does not matter: 01 02 00 00 gives 513.
    return static_cast<std::uint32_t>(mixed[0]) | static_cast<std::uint32_t>(mixed[1]) << 8 |
           static_cast<std::uint32_t>(mixed[2]) << 16 | static_cast<std::uint32_t>(mixed[3]) << 24;
}
