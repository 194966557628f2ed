// The scripted machine's runs: a fresh machine for each, the program's end caught and turned into
// its status, and the services that only need the virtual clock.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/headless/headless.h"
#include "platform/side_list.h"
#include "platform/headless/machine_state.h"
#include "platform/key_commands.h"
#include "platform/speech.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace headless {

namespace {

Script& script() {
    static Script theScript;
    return theScript;
}

// Where a growing script gets its next lines; empty while the script does not grow.
struct Growth {
    std::function<std::string()> more;
    int lines = 0;  // the lines of the script so far, so that errors name the line of the whole
};

Growth& growth() {
    static Growth theGrowth;
    return theGrowth;
}

int linesOf(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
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
    platform::forgetAnnouncements();
    platform::forgetKeyCommands();
    platform::resetSurface();
    platform::hideSideList();
    platform::seedRandom(0);
    const int status = platform::runUntilEnd(body);
    writeRemainingShots();
    return status;
}

int runScript(std::string_view text, const std::function<void()>& body) {
    loadScript(text);
    return run(body);
}

bool growScript() {
    Growth& g = growth();
    if (!g.more) {
        return false;
    }
    std::string text = g.more();
    if (text.empty()) {
        g.more = nullptr;
        return false;
    }
    // Lines are whole: the next answer must not go on with the last line of this one.
    if (text.back() != '\n') {
        text += '\n';
    }
    Script added;
    try {
        added = parseScript(text);
    } catch (ScriptError& error) {
        error.line += g.lines;
        throw;
    }
    Script& whole = script();
    for (ScriptEvent& event : added.events) {
        event.time += whole.endMs;
        event.line += g.lines;
        whole.events.push_back(std::move(event));
    }
    whole.endMs += added.endMs;
    g.lines += linesOf(text);
    return true;
}

int runGrowing(std::string_view text, const std::function<void()>& body, const std::function<std::string()>& more) {
    loadScript(text);
    growth().lines = linesOf(text) + (text.empty() || text.back() == '\n' ? 0 : 1);
    growth().more = more;
    struct StopGrowing {
        ~StopGrowing() { growth().more = nullptr; }
    } stop;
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

// The system's names are bytes, the game's own.
std::string fileNameForWriting(std::string_view name) { return std::string(name); }

std::string fileNameForReading(std::string_view name) { return std::string(name); }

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
