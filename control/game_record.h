// The move record of the game being played, kept as its turns end, and read by whatever needs the
// game's history: the take-backs, the room, and later a replay, a game record file or a hint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/move_record.h"

const MoveRecord& gameRecord();
// Told of every change of the record (a game begun, a turn kept, a take-back): the move list
// beside the picture follows the game so.
using GameRecordWatcher = void (*)(const MoveRecord& record);
void watchGameRecord(GameRecordWatcher watcher);

// The program starts again: no game, no record.
void forgetGameRecord();
// A game begins (a new game, a load, a room joined): the record starts from the game's position.
void startGameRecord();
// The turn being played is complete: whoever played it (the turn controller, the computer's turn,
// the room's move shown) hands over its whole path, empty for a pass.
void handOverTurn(std::vector<std::int16_t> path);
// The path handed over for the turn that is complete now; empty for a pass.
const std::vector<std::int16_t>& completedPath();
// The game loop ends the complete turn: the turn order passes it on, and the record keeps it with
// the positions before and after. A turn over that no one handed over moved nothing: a pass.
void endTurn();
// A take-back has put the game at the position before turns()[index]: the record goes back too.
void takeBackRecordTo(std::size_t index);
// The room put its position in place of the game's: the record goes back to it when the turns that
// stand passed through it (a take-back agreed by the room), and otherwise starts from it.
void followRoomPosition();
