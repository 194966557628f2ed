// The rating list's words for a board and a move: 121 cells of '.', '0' and '1', and hole ids
// joined by '-', read and written for the game's own board.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ccp/star_ids.h"
#include "rules/game_state.h"
#include "rules/move_generation.h"
#include "rules/rule_set.h"

namespace ccp {

// The list's player 0 (top, moving first) is the game's player 1.
constexpr std::int16_t gamePlayer(int listPlayer) { return static_cast<std::int16_t>(listPlayer + 1); }

// A board of the list on `geometry`'s holes, its player to move; nothing with `fault` said when
// the cells are not 121 of '.', '0', '1' or do not hold ten pieces of each player.
std::optional<GameState> readCells(std::string_view cells, int listPlayer, const Board& geometry, const StarIds& ids,
                                   std::string& fault);
// The cells of a match game's board.
std::string cellsOf(const Board& board, const StarIds& ids);

// The whole path in ids, joined by '-'.
std::string moveText(const TurnPath& path, const StarIds& ids);

// A move of the player to move, as the whole path or only its start and end; nothing with `fault`
// said when it is no legal turn.
std::optional<TurnPath> readMove(std::string_view text, const GameState& game, const StarIds& ids,
                                 TurnGenerator& generator, std::string& fault);

}  // namespace ccp
