// The desktop machine: what the shared polls need from SDL (the window's events, the picture shown
// at most once a frame, sleeping on the display connection, the cursor), the surface and the end.
#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/device/device.h"
#include "platform/device/shown_picture.h"
#include "platform/machine.h"
#include "platform/side_list.h"
#include "platform/sdl/break_signal.h"
#include "platform/sdl/desktop_events.h"
#include "platform/sdl/desktop_window.h"
#include "platform/surface.h"

namespace sdl {

namespace {

// Pictures are handed to the display at most about 60 times a second.
constexpr Uint64 FrameMs = 16;

struct Presentation {
    platform::device::ShownPicture picture;
    std::uint64_t sideListShown = 0;
    Uint64 lastPresentTicks = 0;
};

DesktopEvents events;
Presentation shown;

bool presentPending() {
    return events.needsPresent || shown.picture.outdated() || shown.sideListShown != platform::sideListGeneration();
}

// Nothing when no picture waits to be shown.
std::optional<int> msUntilPresentDue() {
    if (!presentPending()) {
        return std::nullopt;
    }
    const Uint64 since = SDL_GetTicks64() - shown.lastPresentTicks;
    return since >= FrameMs ? 0 : static_cast<int>(FrameMs - since);
}

void presentIfDue() {
    if (!windowOpen() || msUntilPresentDue().value_or(1) > 0) {
        return;
    }
    events.needsPresent = false;
    shown.picture.shownNow();
    shown.sideListShown = platform::sideListGeneration();
    presentPicture(platform::surfacePixels());
    shown.lastPresentTicks = SDL_GetTicks64();
}

}  // namespace

}  // namespace sdl

namespace platform::device {

bool takeEvents() { return sdl::pumpDesktopEvents(sdl::events, input()); }

void showWhatIsDue() { sdl::presentIfDue(); }

// A picture drawn but not yet shown ends the sleep when its frame is due; nothing else does but an
// event, a signal or the limit.
bool awaitEvents(int limitMs) {
    sdl::presentIfDue();
    int timeout = limitMs;
    if (const std::optional<int> due = sdl::msUntilPresentDue(); due && sdl::windowOpen()) {
        timeout = timeout == NoLimit ? *due : std::min(timeout, *due);
    }
    const bool fresh = sdl::waitDesktopEvent(sdl::events, input(), timeout);
    sdl::presentIfDue();
    return fresh;
}

double nowMs() { return static_cast<double>(SDL_GetTicks64()); }

void showCursor(bool shown) { sdl::showSystemCursor(shown); }

void showTitle(std::string_view title) { sdl::setWindowTitle(title); }

}  // namespace platform::device

namespace platform {

int openSurface() {
    if (!sdl::openWindow()) {
        return 1;
    }
    device::startAfresh();
    sdl::events = sdl::DesktopEvents{};
    sdl::shown = sdl::Presentation{};
    sdl::showSystemCursor(false);
    return 0;
}

void closeSurface() { sdl::closeWindow(); }

// Files written by the game are on the disk as soon as they are closed.
void commitStorage() {}

// The system's names are bytes, the game's own.
std::string fileNameForWriting(std::string_view name) { return std::string(name); }

std::string fileNameForReading(std::string_view name) { return std::string(name); }

// The longest thinking is short enough for a window to wait: nothing to do between the slices.
void letMachineBreathe() {}

int runProgram(int argc, char** argv, const ProgramBody& body) {
    // The game takes Ctrl+C itself, as a break request; SDL must not turn it into a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl::installBreakSignal();
    const int status = runUntilEnd([&] { body(argc, argv); });
    closeSurface();
    SDL_Quit();
    return status;
}

}  // namespace platform
