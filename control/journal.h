// The journal: with --journal, the record of every game written into journal/ as it is played.
#pragma once

// Switched on by --journal for the whole run; off, no journal file is ever written.
void setJournal(bool on);

// The game begins: its record file is opened in journal/ and its header written.
void startJournal();
// An online game: its record is begun afresh from the room's log, the same on every machine of
// the room, in place of one the game opened as it was set up and that told nothing yet.
void startRoomJournal();
// Writes what the game's move record (or the room's log) holds beyond what the journal has: take-backs and turns,
// each line flushed to the file at once, so that a game cut short keeps every complete turn.
void keepJournal();
// The game is over: its result ends the file.
void endJournal();
