// The scripted machine's runs: a fresh machine for each, the program's end caught and turned into
// its status, and the services that only need the virtual clock.
#include <iostream>
#include <iterator>
#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/machine_state.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace headless {

namespace {

Script& script() {
    static Script theScript;
    return theScript;
}

}  // namespace

MachineState& state() {
    static MachineState theState;
    return theState;
}

const Script& loadedScript() { return script(); }

void loadScript(std::string_view text) { script() = parseScript(text); }

int run(const std::function<void()>& body) {
    state() = MachineState{};
    platform::resetSurface();
    platform::seedRandom(0);
    const int status = platform::runUntilEnd(body);
    writeRemainingShots();
    return status;
}

int runScript(std::string_view text, const std::function<void()>& body) {
    loadScript(text);
    return run(body);
}

std::uint64_t clockMs() { return state().clock; }
int pixel(int x, int y) { return platform::pixelAt(x, y); }
int cursorLevel() { return state().cursor.level(); }
bool surfaceOpen() { return state().surfaceOpen; }

}  // namespace headless

namespace platform {

int openSurface() {
    headless::state().surfaceOpen = true;
    return 0;
}

void closeSurface() { headless::state().surfaceOpen = false; }

// The virtual clock is the time of day from midnight, in hundredths of a second.
void seedRandomFromClock() {
    constexpr std::uint64_t HundredthsPerDay = 24ULL * 60 * 60 * 100;
    seedRandom(static_cast<std::uint32_t>((headless::state().clock / 10) % HundredthsPerDay));
}

// Files written by the game are in the directory as soon as they are closed.
void commitStorage() {}

int runProgram(int argc, char** argv, const ProgramBody& body) {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    try {
        headless::loadScript(text);
    } catch (const headless::ScriptError& error) {
        std::cerr << "trizelle-headless: script line " << error.line << ": " << error.message << "\n";
        return 64;
    }
    const int status = headless::run([&] { body(argc, argv); });
    std::cout.flush();
    return status;
}

}  // namespace platform
