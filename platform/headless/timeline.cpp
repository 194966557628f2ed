// The script's events applied to the machine as the virtual clock reaches them.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/headless/machine_state.h"
#include "platform/key_commands.h"
#include "platform/hole_locator.h"
#include "platform/machine.h"
#include "platform/side_list.h"
#include "platform/surface.h"

namespace headless {

namespace {

// A picture that cannot be written is reported and the run goes on, as the game would.
void takeShot(const std::string& file) {
    try {
        writePng(file);
    } catch (const std::runtime_error& error) {
        std::cerr << "trizelle-headless: " << error.what() << "\n";
    }
}

// The side list as text: each line, the marked one after "> ", the others after two blanks;
// nothing at all while no list is shown.
void writeLines(const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    const platform::SideList& list = platform::sideList();
    for (std::size_t i = 0; list.shown && i < list.lines.size(); ++i)
        out << (list.marked == i ? "> " : "  ") << list.lines[i] << "\n";
    if (!out) std::cerr << "trizelle-headless: cannot write " << file << "\n";
}

void pressHole(const ScriptEvent& event) {
    MachineState& machine = state();
    machine.holePressHeld = false;
    // No hole where the game is: the click is left out rather than made somewhere else.
    const auto corner = platform::locateHole(event.hole);
    if (!corner) {
        return;
    }
    const platform::Point middle = platform::holeMiddle(*corner);
    machine.mouseX = std::clamp(middle.x, 0, platform::SurfaceWidth - 1);
    machine.mouseY = std::clamp(middle.y, 0, platform::SurfaceHeight - 1);
    machine.buttons = event.buttons;
    machine.holePressHeld = true;
}

void apply(const ScriptEvent& event) {
    MachineState& machine = state();
    switch (event.kind) {
        case EventKind::Move:
            machine.mouseX = event.x;
            machine.mouseY = event.y;
            break;
        case EventKind::Buttons:
            machine.buttons = event.buttons;
            break;
        case EventKind::Key:
            platform::feedKey(event.key, machine.keys);
            break;
        case EventKind::Break:
            machine.breakRequested = true;
            break;
        case EventKind::Close:
            machine.closeRequested = true;
            break;
        case EventKind::Shot:
            takeShot(event.file);
            break;
        case EventKind::HolePress:
            pressHole(event);
            break;
        case EventKind::Lines:
            writeLines(event.file);
            break;
        case EventKind::Pick:
            platform::chooseSideListLine(static_cast<std::size_t>(event.hole - 1));
            break;
        case EventKind::HoleRelease:
            if (machine.holePressHeld) {
                machine.buttons = 0;
                machine.holePressHeld = false;
            }
            break;
    }
}

}  // namespace

void beginRequest() {
    while (state().clock > loadedScript().endMs) {
        if (!growScript()) {
            platform::endProgram(0);
        }
    }
}

// Lines added later happen at the script's end or after it, so an event at `time` may yet come
// while the script ends at or before `time`.
void knowEventsUntil(std::uint64_t time) {
    while (time >= loadedScript().endMs && growScript()) {
    }
}

bool applyNextEvent() {
    MachineState& machine = state();
    const Script& script = loadedScript();
    while (machine.nextEvent >= script.events.size()) {
        if (!growScript()) {
            return false;
        }
    }
    const ScriptEvent& event = script.events[machine.nextEvent++];
    machine.clock = std::max(machine.clock, event.time);
    apply(event);
    return true;
}

void applyEventsUntil(std::uint64_t time) {
    knowEventsUntil(time);
    const Script& script = loadedScript();
    while (state().nextEvent < script.events.size() && script.events[state().nextEvent].time <= time) {
        applyNextEvent();
    }
}

void actOnCloseRequest() {
    if (state().closeRequested) {
        platform::closeSurface();
        platform::endProgram(1);
    }
}

void writeRemainingShots() {
    const Script& script = loadedScript();
    for (std::size_t i = state().nextEvent; i < script.events.size(); ++i) {
        if (script.events[i].kind == EventKind::Shot) {
            takeShot(script.events[i].file);
        }
        if (script.events[i].kind == EventKind::Lines) {
            writeLines(script.events[i].file);
        }
    }
    state().nextEvent = script.events.size();
}

}  // namespace headless
