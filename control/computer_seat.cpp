// Which seats the computer plays, read from the names the players typed.
#include "control/computer_seat.h"

#include "rules/computer_name.h"

std::optional<engine::Level> computerLevel(std::string_view name) {
    switch (computerNameLevel(name)) {
        case 1: return engine::Level::Beginner;
        case 2: return engine::Level::Medium;
        case 3: return engine::Level::Strong;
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
