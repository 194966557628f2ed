// The scripts a fuzzed game file is played with: the player setup typed from the bytes, a new game
// from them as the template, clicks on the board the loader read, and a victory.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rules/game_state.h"

namespace reliability {

// The name under which the bytes are written in the current directory.
constexpr const char* FuzzedFileName = "FUZZ.IND";

// The player setup dialog: a count chosen from the bytes, names typed from them, "OK", then "OK"
// again to close the branch summary.
std::string setupScript(std::span<const std::uint8_t> bytes);

struct NamedScript {
    std::string script;
    std::string fileName;  // the name the file-name dialog gives the file saved
};
// From the main menu: "Nouvelle partie", the setup, "Sauvegarder" under a name typed from the
// bytes, "Charger" of that name, a few clicks on the template's holes, "Quitter".
NamedScript newGameScript(std::span<const std::uint8_t> bytes, const Board& geometry);

// From the main menu: load FUZZ.IND, save it as OUT.IND, load that, pick up one of the current
// player's pieces, try every neighbour with both buttons, end the turn, take it back, quit. The
// holes come from the board as the loader read it, so that odd positions and links are what the
// clicks reach.
std::string playScript(const GameState& loaded);

// From the main menu: load `fileName`, which holds `ending`, make the move that finishes the game,
// type the bytes (and two keys more) at the victory screen, then quit from the main menu.
std::string victoryScript(const GameState& ending, const std::string& fileName, std::span<const std::uint8_t> bytes);

}  // namespace reliability
