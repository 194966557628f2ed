// Which seats the computer plays, read from the names the players typed.
#include "control/computer_seat.h"

#include "platform/machine.h"

namespace {

constexpr std::string_view SeatWord = "ORDINATEUR";

bool isSeatWord(std::string_view text) {
    if (text.size() != SeatWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (platform::upperAscii(static_cast<std::uint8_t>(text[i])) != SeatWord[i]) return false;
    return true;
}

}  // namespace

std::optional<engine::Level> computerLevel(std::string_view name) {
    if (name.size() == SeatWord.size()) {
        if (isSeatWord(name)) return engine::Level::Strong;
        return std::nullopt;
    }
    if (name.size() != SeatWord.size() + 2 || name[SeatWord.size()] != ' ') return std::nullopt;
    if (!isSeatWord(name.substr(0, SeatWord.size()))) return std::nullopt;
    switch (name.back()) {
        case '1': return engine::Level::Beginner;
        case '2': return engine::Level::Medium;
        case '3': return engine::Level::Strong;
        default: return std::nullopt;
    }
}

std::optional<engine::Level> seatLevel(const GameState& game, int player) {
    if (player < 1 || player > game.playerCount || !PlayerNames::holds(player)) return std::nullopt;
    return computerLevel(game.playerNames[player]);
}

bool hasComputerSeat(const GameState& game) {
    for (int player = 1; player <= game.playerCount && PlayerNames::holds(player); ++player)
        if (seatLevel(game, player)) return true;
    return false;
}
