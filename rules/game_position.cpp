// A position of the game as a value: taken from the one record and put back into it.
#include "rules/game_position.h"

// Takes occupants only, so two positions can compare equal even when their boards differ in links
// or coordinates.
GamePosition positionOf(const GameState& game) {
    GamePosition position;
    for (int hole = 1; hole <= HoleCount; ++hole) position.occupants[hole] = game.board[hole].occupant;
    position.currentPlayer = game.currentPlayer;
    position.previousPlayer = game.previousPlayer;
    position.activeFlags = game.activeFlags;
    position.winner = game.winner;
    position.gameOver = game.gameOver;
    return position;
}

// Leaves links and coordinates alone, so MoveTables built from this board still fit it afterwards.
void putOccupants(const GamePosition& position, Board& board) {
    for (int hole = 1; hole <= HoleCount; ++hole) board[hole].occupant = position.occupants[hole];
}

// turnState, turnStartHole, pieceHole and clickedHole keep their values, so a selection under way
// is not reset here.
void putPosition(const GamePosition& position, GameState& game) {
    putOccupants(position, game.board);
    game.currentPlayer = position.currentPlayer;
    game.previousPlayer = position.previousPlayer;
    game.activeFlags = position.activeFlags;
    game.winner = position.winner;
    game.gameOver = position.gameOver;
}
