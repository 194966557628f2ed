// Which names make a seat the computer's, and at which level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control/computer_seat.h"
#include "control/game.h"

namespace {

using engine::Level;

// Checks computerLevel on bare names through a table, then hasComputerSeat and seatLevel on a
// GameState, where playerCount bounds the seats that count.
struct NameCase {
    std::string name;
    std::optional<Level> level;
};

TEST(ComputerSeat, NamesAndLevels) {
    // Letter case is ignored, but spacing is exact: the bare word gives Strong, one space and 1, 2
    // or 3 gives Beginner, Medium or Strong, and a doubled, leading or trailing space gives no
    // level.
    const NameCase cases[] = {
        {"Ordinateur", Level::Strong},   {"ORDINATEUR", Level::Strong},   {"oRdInAtEuR", Level::Strong},
        {"Ordinateur 1", Level::Beginner}, {"ordinateur 2", Level::Medium}, {"Ordinateur 3", Level::Strong},
        {"Ordinateurs", std::nullopt},   {"Ordi", std::nullopt},          {"Ordinateur 4", std::nullopt},
        {"Ordinateur 0", std::nullopt},  {"Ordinateur  3", std::nullopt}, {"Ordinateur 3 ", std::nullopt},
        {"Ordinateur ", std::nullopt},   {" Ordinateur", std::nullopt},   {"Ordinateur\t1", std::nullopt},
        {"Ordinateur 12", std::nullopt}, {"Ordinateur x", std::nullopt},  {"", std::nullopt},
        {"Alice", std::nullopt},         {"Ordinat\x82ur", std::nullopt}, {"Ordinateur1", std::nullopt},
    };
    // The name is streamed because a failure would otherwise not tell which row broke.
    for (const NameCase& c : cases) EXPECT_EQ(computerLevel(c.name), c.level) << '"' << c.name << '"';
}

TEST(ComputerSeat, OnlyTheGamesOwnSeatsCount) {
    GameState g{};
    g.playerCount = 2;
    g.playerNames[1] = "Alice";
    g.playerNames[2] = "Bob";
    // A name left beyond the player count seats nobody.
    g.playerNames[3] = "Ordinateur";
    EXPECT_FALSE(hasComputerSeat(g));
    EXPECT_FALSE(seatLevel(g, 3));
    g.playerNames[2] = "ordinateur 1";
    EXPECT_TRUE(hasComputerSeat(g));
    EXPECT_EQ(seatLevel(g, 2), Level::Beginner);
    EXPECT_FALSE(seatLevel(g, 1));
    // Seats count from 1, so 0 and 7 both lie outside and yield no level.
    EXPECT_FALSE(seatLevel(g, 0));
    EXPECT_FALSE(seatLevel(g, 7));
    // Seat 2 keeps its computer name; only the count drops below it.
    g.playerCount = 1;
    EXPECT_FALSE(hasComputerSeat(g));
}

}  // namespace
