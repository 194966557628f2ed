// Which seats the computer plays, read from the names the players typed.
#include "control/computer_seat.h"

#include "rules/computer_name.h"
#include "texts/language.h"

namespace {

bool everyWordSeats = false;

// The word a person of that language types for the computer; French has only the game's own.
std::string_view ownComputerWord(Language language) {
    switch (language) {
        case Language::English:
        case Language::German: return "Computer";
        case Language::Spanish: return "Computadora";
        case Language::French: break;
    }
    return {};
}

int nameLevel(std::string_view name) {
    return everyWordSeats ? computerNameLevel(name) : computerNameLevel(name, ownComputerWord(currentLanguage()));
}

}  // namespace

void seatComputersByEveryWord(bool everyWord) { everyWordSeats = everyWord; }

std::optional<engine::Level> computerLevel(std::string_view name) {
    switch (nameLevel(name)) {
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
