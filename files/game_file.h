// Game files: the CR LF text format of saved games and the template, its loader and its saver.
#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"
#include "rules/game_state.h"

constexpr const char* TemplateFileName = "trizel2.ind";
constexpr const char* GameFileHeader = "*Ne pas modifier*";

void saveGame(const Board& board, const FileName& fileName, std::int16_t currentPlayer, TurnState turnState,
              std::int16_t playerCount, const ActiveFlags& flags, std::int16_t winner, const PlayerNames& names);

void loadGame(Board& board, const FileName& fileName, std::int16_t& currentPlayer, TurnState& turnState,
              std::int16_t& playerCount, ActiveFlags& flags, std::int16_t& winner, BranchOwners& owners,
              bool askPlayers, PlayerNames& names);

// The bytes saveGame writes for a game.
std::string gameFileText(const Board& board, std::int16_t currentPlayer, TurnState turnState,
                         std::int16_t playerCount, const ActiveFlags& flags, std::int16_t winner,
                         const PlayerNames& names);
// A name as the file holds it: a CR or a Ctrl-Z, which the format cannot carry, becomes a blank.
std::string savedName(const PlayerName& name);
