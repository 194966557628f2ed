// The machine services besides the picture: mouse, keyboard, pauses, clock, random numbers,
// persistent storage and the end of the program. Each backend provides them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct MouseReading {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t buttons = 0;  // 1 left, 2 right, 4 middle
};

// Hides the cursor (visibility level -1) and puts the mouse in the middle of the screen.
void mouseReset();
// Raises the visibility level, never above 0; the cursor shows exactly at level 0.
void mouseShow();
void mouseHide();
MouseReading mouseRead();

// True when a key (or the second byte of an extended key) waits, or a break was requested.
bool keyWaiting();
// The next key byte, waiting for one; extended keys come as 0 then the scan code.
// A break request empties the queue and ends the program with status 255.
std::uint8_t nextKey();

void pauseMs(std::uint16_t milliseconds);
// Gives the machine a moment between two slices of a long computation, without looking at the
// input or letting time pass for the game: a page must keep answering meanwhile.
void letMachineBreathe();

// Waits up to `milliseconds` of real time for something from outside the machine (another player's
// machine, over the network), the window answering meanwhile; true when the player did something
// that the program should read. On a virtual clock no time passes for the game and nothing comes
// in: the script's events belong to its clock.
bool awaitOutside(std::uint16_t milliseconds);

// Says more in the window's title than the game's name (an online game's link); empty for the name
// alone. A machine without a window keeps it for nobody.
void showTitle(std::string_view more);

void seedRandomFromClock();
// Seeds the generator with a number; backends turn their time of day into one.
void seedRandom(std::uint32_t seed);
// Uniform in 0..n-1; randomBelow(0) is 0.
std::uint16_t randomBelow(std::uint16_t n);

// "a".."z" to "A".."Z"; every other byte unchanged.
std::uint8_t upperAscii(std::uint8_t c);

// Called after a saved game has been written, so that storage which needs it keeps the file.
void commitStorage();

// The name the system is given for a game file named by code page 437 bytes (up to its first zero
// byte): where a file of that name is written. A system whose names are bytes takes them as they
// are; one whose names are text (the browser's) gets the characters the bytes show, so that
// every name the game can type is a file of its own.
std::string fileNameForWriting(std::string_view name);
// Where a file of that name is read: where it is written, or where an earlier version of the
// machine kept it when only that is there.
std::string fileNameForReading(std::string_view name);

// How the program ends: the status travels up to runProgram, which returns it.
struct ProgramEnd {
    int status;
};
[[noreturn]] void endProgram(int status);
// Runs `body` and gives back the status it ended with through endProgram, 0 if it returned.
int runUntilEnd(const std::function<void()>& body);

// Sets the machine up, runs the program and gives back the status it ended with.
using ProgramBody = std::function<void(int argc, char** argv)>;
int runProgram(int argc, char** argv, const ProgramBody& body);

}  // namespace platform
