// The scripted machine in-process: load an input script, run game code on it, look at the picture.
// trizelle-headless and the tests drive the game through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace headless {

struct ScriptError {
    int line;             // 1-based line number of the script
    std::string message;  // what is wrong with it
};

// Parses a script (see the command table of trizelle-headless); throws ScriptError for a bad line.
void loadScript(std::string_view script);

// Runs `body` on a fresh machine (clock at 0, picture black, cursor hidden, no keys, no break or
// close request) fed by the loaded script. Returns the status the program ended with, or 0 when
// the script ran out and the program asked for input once more.
int run(const std::function<void()>& body);

// loadScript, then run.
int runScript(std::string_view script, const std::function<void()>& body);

// Like run, on a script that grows as the run goes: whenever the machine must know what happens at
// or after the end of the script so far, it calls `more`, with the program waiting at one of its
// input requests, and appends the lines `more` answers, which go on from the end of the script.
// An empty answer ends the script there. The run is exactly the one that the whole script, given
// at once, would give; `more` must not start a run of its own.
int runGrowing(std::string_view script, const std::function<void()>& body, const std::function<std::string()>& more);

// The virtual clock in milliseconds since the start of the run.
std::uint64_t clockMs();
// Colour number 0..15 of a pixel of the picture.
int pixel(int x, int y);
// The cursor's visibility level (0 = shown).
int cursorLevel();
// Whether the surface is open (openSurface called, closeSurface not yet).
bool surfaceOpen();
// Writes the picture as a 640x480 8-bit indexed PNG with the 16-colour palette.
void writePng(const std::string& path);

}  // namespace headless
