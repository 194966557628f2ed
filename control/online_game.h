// Online play in the game: the room made or joined, the other machines' turns shown, this
// machine's moves published. Nothing of it acts unless the command line asked for a room.
#pragma once

#include "control/command_line.h"

// Keeps what the command line asked; a program without online play refuses it and ends (64).
void askForOnlinePlay(const CommandLineOptions& options);
// A guest: joins the room at start-up and plays its game, then the program goes on as usual.
void playJoinedGameIfAsked();
// A host: once a new game is set up, makes its room and says the link.
void hostRoomIfAsked();
// After the victory screen: the room's game is over for this machine.
void leaveRoomAfterGame();

// The current player's turn belongs to another machine: its move comes from the room.
bool remoteTurnNow();
void runRemoteTurn();
// A turn of this machine is over: its move goes to the room. A move the room refuses is undone.
void publishTurnIfOnline();
// Called while this machine waits for its own people: what the room did meanwhile.
// True when it changed the game (a take-back, a resignation), so the turn starts afresh.
bool attendToRoom();

// "Annuler" in an online game: the others are asked, and the move is taken back when all agree.
void askOthersToTakeBack();
// "Charger" and "Nouvelle partie" leave the room, once the players here have said so; false
// when they would rather stay.
bool leaveRoomIfAgreed();
