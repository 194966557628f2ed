// The services of a machine that a person drives: the game's polls of mouse and keyboard, its
// pauses and the cursor, written once over what each backend does its own way. A poll that finds
// nothing new twice in a row sleeps until the next event, so an idle game takes no processor time.
#include <cmath>
#include <string>

#include "platform/cursor_level.h"
#include "platform/device/device.h"
#include "platform/key_commands.h"
#include "platform/speech.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace platform::device {

namespace {

// A program that stops reading keys must not make the queue grow without end.
constexpr std::size_t MaxQueuedKeys = 4096;

struct Core {
    Input input;
    CursorLevel cursor;
    std::uint64_t generationAtLastPoll = 0;
    bool previousPollIdle = false;
};

Core core;
// Outside the core, which every opening of the surface sets up afresh.
ReadWatcher readWatcher = nullptr;
PauseWatcher pauseWatcher = nullptr;

void noteRead(Read read) {
    if (readWatcher != nullptr) {
        readWatcher(read);
    }
}

void notePause(bool pausing) {
    if (pauseWatcher != nullptr) {
        pauseWatcher(pausing);
    }
}

void actOnCloseRequest() {
    if (core.input.closeRequested) {
        closeSurface();
        endProgram(1);
    }
}

// A press held back for the reads to see must still be let go when its time is up, also when the
// program only ever waits in polls.
int limitForHeldPress() {
    const auto wait = core.input.mouse.waitBeforeNextTake(core.input.mouseState, nowMs());
    if (!wait || *wait <= 0) {
        return NoLimit;
    }
    return static_cast<int>(std::ceil(*wait));
}

// One poll of the game. A loop that draws between polls (the victory lines) never sleeps and
// keeps its speed; one that only asks sleeps from its second empty poll on.
template <typename Waiting>
void poll(Waiting somethingWaiting) {
    const bool drew = surfaceGeneration() != core.generationAtLastPoll;
    bool fresh = takeEvents();
    actOnCloseRequest();
    fresh = fresh || drew || somethingWaiting() || commandsPending();
    if (!fresh && core.previousPollIdle) {
        // A sleep that ends when a held press's time is up leaves the mouse something new to
        // take: the poll after it, a key test in a dialog's loop, must not sleep again until the
        // next event while clicks wait in the queue.
        fresh = awaitEvents(limitForHeldPress());
        fresh = fresh || somethingWaiting();
        actOnCloseRequest();
    } else {
        showWhatIsDue();
    }
    core.previousPollIdle = !fresh;
    core.generationAtLastPoll = surfaceGeneration();
}

void endPoll() {
    core.previousPollIdle = false;
    core.generationAtLastPoll = surfaceGeneration();
}

}  // namespace

Input& input() { return core.input; }

void queueKey(std::span<const std::uint8_t> bytes) {
    if (core.input.keys.size() + bytes.size() <= MaxQueuedKeys) {
        for (const std::uint8_t byte : bytes) feedKey(byte, core.input.keys);
    }
}

void queueKey(std::initializer_list<std::uint8_t> bytes) { queueKey(std::span(bytes.begin(), bytes.size())); }

void startAfresh() {
    core = Core{};
    forgetKeyCommands();
    forgetAnnouncements();
}

int cursorLevel() { return core.cursor.level(); }

void watchReads(ReadWatcher watcher) { readWatcher = watcher; }

void watchPauses(PauseWatcher watcher) { pauseWatcher = watcher; }

}  // namespace platform::device

namespace platform {

using device::core;

void mouseReset() {
    device::takeEvents();
    core.input.mouse.forgetPositions();
    core.input.mouseState.x = SurfaceWidth / 2;
    core.input.mouseState.y = SurfaceHeight / 2;
    core.cursor.reset();
    device::showCursor(false);
}

void mouseShow() {
    core.cursor.show();
    device::showCursor(core.cursor.visible());
}

void mouseHide() {
    core.cursor.hide();
    device::showCursor(false);
}

MouseReading mouseRead() {
    device::noteRead(device::Read::Mouse);
    device::Input& input = core.input;
    if (const std::optional<MouseReading> command = commandReading()) return *command;
    device::poll([] {
        const auto wait = core.input.mouse.waitBeforeNextTake(core.input.mouseState, device::nowMs());
        return wait && *wait <= 0;
    });
    if (const std::optional<MouseReading> command = commandReading()) return *command;
    return input.mouse.applyForRead(input.mouseState, device::nowMs());
}

bool keyWaiting() {
    device::noteRead(device::Read::Keys);
    const auto waiting = [] { return !core.input.keys.empty() || core.input.breakRequested; };
    device::poll(waiting);
    return waiting();
}

std::uint8_t nextKey() {
    device::noteRead(device::Read::Keys);
    device::Input& input = core.input;
    for (;;) {
        device::takeEvents();
        device::actOnCloseRequest();
        if (input.breakRequested) {
            input.keys.clear();
            input.breakRequested = false;
            endProgram(255);
        }
        if (!input.keys.empty()) {
            const std::uint8_t key = input.keys.front();
            input.keys.pop_front();
            device::endPoll();
            return key;
        }
        device::awaitEvents(device::NoLimit);
    }
}

void showTitle(std::string_view more) {
    const std::string title = more.empty() ? std::string("Trizelle") : "Trizelle - " + std::string(more);
    device::showTitle(title);
}

bool awaitOutside(std::uint16_t milliseconds) {
    const bool came = device::awaitEvents(milliseconds);
    device::actOnCloseRequest();
    device::endPoll();
    return came;
}

// Mouse presses that begin and end within the pause are lost: the mouse follows the device.
void pauseMs(std::uint16_t milliseconds) {
    endCommandClick();
    device::notePause(true);
    device::Input& input = core.input;
    const double deadline = device::nowMs() + milliseconds;
    for (;;) {
        device::takeEvents();
        input.mouse.applyAll(input.mouseState);
        device::actOnCloseRequest();
        const double left = deadline - device::nowMs();
        if (left <= 0) {
            break;
        }
        device::awaitEvents(static_cast<int>(std::ceil(left)));
    }
    // What the watcher hands over now waits in the queue for the reads after the pause.
    device::notePause(false);
    device::endPoll();
}

}  // namespace platform
