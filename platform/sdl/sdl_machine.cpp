// The desktop machine: the game's polls of mouse and keyboard, its pauses and its end, served by SDL
// without spinning: a poll that finds nothing new twice in a row sleeps until the next event.
#include <SDL.h>

#include <algorithm>
#include <ctime>

#include "platform/cursor_level.h"
#include "platform/machine.h"
#include "platform/sdl/break_signal.h"
#include "platform/sdl/desktop_events.h"
#include "platform/sdl/desktop_window.h"
#include "platform/surface.h"

namespace sdl {

namespace {

// The longest sleep of a poll that found nothing. An event ends it at once, so it only bounds how
// late an interrupt from the terminal is noticed and how often an idle game wakes up: 10 times a
// second, about 0.1% of a core, where each wake-up costs some twenty reads of the X connection.
// Nothing in the game falls due while it waits for input.
constexpr int IdleWaitMs = 100;
// Pictures are handed to the display at most about 60 times a second.
constexpr Uint64 FrameMs = 16;

struct Desktop {
    DesktopInput input;
    platform::MouseState mouse;
    platform::CursorLevel cursor;
    std::uint64_t presentedGeneration = 0;
    bool presentedOnce = false;
    Uint64 lastPresentTicks = 0;
    std::uint64_t generationAtLastPoll = 0;
    bool previousPollIdle = false;
    platform::HoleLocator holeLocator;
};

Desktop desktop;

bool presentPending() {
    return desktop.input.needsPresent || !desktop.presentedOnce ||
           platform::surfaceGeneration() != desktop.presentedGeneration;
}

int msUntilPresentDue() {
    if (!presentPending()) {
        return IdleWaitMs;
    }
    const Uint64 since = SDL_GetTicks64() - desktop.lastPresentTicks;
    return since >= FrameMs ? 0 : static_cast<int>(FrameMs - since);
}

void presentIfDue() {
    if (!windowOpen() || !presentPending() || msUntilPresentDue() > 0) {
        return;
    }
    desktop.input.needsPresent = false;
    desktop.presentedGeneration = platform::surfaceGeneration();
    desktop.presentedOnce = true;
    presentPicture(platform::surfacePixels());
    desktop.lastPresentTicks = SDL_GetTicks64();
}

void actOnCloseRequest() {
    if (desktop.input.closeRequested) {
        platform::closeSurface();
        platform::endProgram(1);
    }
}

int waitTimeout() { return std::max(1, std::min(IdleWaitMs, msUntilPresentDue())); }

// One poll of the game: takes the desktop's events, shows what was drawn since the last poll, and
// sleeps for the next event when neither this poll nor the one before had anything new. A loop that
// draws between polls (the victory lines) therefore never sleeps and keeps its speed.
template <typename Waiting>
void poll(Waiting somethingWaiting) {
    const bool drew = platform::surfaceGeneration() != desktop.generationAtLastPoll;
    bool fresh = pumpDesktopEvents(desktop.input);
    actOnCloseRequest();
    fresh = fresh || drew || somethingWaiting();
    presentIfDue();
    if (!fresh && desktop.previousPollIdle && windowOpen()) {
        fresh = waitDesktopEvent(desktop.input, waitTimeout());
        actOnCloseRequest();
        presentIfDue();
    }
    desktop.previousPollIdle = !fresh;
    desktop.generationAtLastPoll = platform::surfaceGeneration();
}

void endPoll() {
    desktop.previousPollIdle = false;
    desktop.generationAtLastPoll = platform::surfaceGeneration();
}

}  // namespace

}  // namespace sdl

namespace platform {

using sdl::desktop;

int openSurface() {
    if (!sdl::openWindow()) {
        return 1;
    }
    const HoleLocator locator = desktop.holeLocator;
    desktop = sdl::Desktop{};
    desktop.holeLocator = locator;
    sdl::showSystemCursor(false);
    return 0;
}

void closeSurface() { sdl::closeWindow(); }

void mouseReset() {
    sdl::pumpDesktopEvents(desktop.input);
    desktop.input.mouse.forgetPositions();
    desktop.mouse.x = SurfaceWidth / 2;
    desktop.mouse.y = SurfaceHeight / 2;
    desktop.cursor.reset();
    sdl::showSystemCursor(false);
}

void mouseShow() {
    desktop.cursor.show();
    sdl::showSystemCursor(desktop.cursor.visible());
}

void mouseHide() {
    desktop.cursor.hide();
    sdl::showSystemCursor(false);
}

int mouseVisibilityLevel() { return desktop.cursor.level(); }

MouseReading mouseRead() {
    sdl::poll([] { return !desktop.input.mouse.empty(); });
    return desktop.input.mouse.applyForRead(desktop.mouse);
}

bool keyWaiting() {
    sdl::poll([] { return !desktop.input.keys.empty() || desktop.input.breakRequested; });
    return !desktop.input.keys.empty() || desktop.input.breakRequested;
}

std::uint8_t nextKey() {
    for (;;) {
        sdl::pumpDesktopEvents(desktop.input);
        sdl::actOnCloseRequest();
        if (desktop.input.breakRequested) {
            desktop.input.keys.clear();
            desktop.input.breakRequested = false;
            endProgram(255);
        }
        if (!desktop.input.keys.empty()) {
            const std::uint8_t key = desktop.input.keys.front();
            desktop.input.keys.pop_front();
            sdl::endPoll();
            return key;
        }
        sdl::presentIfDue();
        if (sdl::windowOpen()) {
            sdl::waitDesktopEvent(desktop.input, sdl::waitTimeout());
        } else {
            SDL_Delay(sdl::IdleWaitMs);
        }
    }
}

void pauseMs(std::uint16_t milliseconds) {
    const Uint64 deadline = SDL_GetTicks64() + milliseconds;
    for (;;) {
        sdl::pumpDesktopEvents(desktop.input);
        desktop.input.mouse.applyAll(desktop.mouse);
        sdl::actOnCloseRequest();
        sdl::presentIfDue();
        const Uint64 now = SDL_GetTicks64();
        if (now >= deadline) {
            break;
        }
        const int left = static_cast<int>(deadline - now);
        if (sdl::windowOpen()) {
            sdl::waitDesktopEvent(desktop.input, std::min(left, sdl::waitTimeout()));
        } else {
            SDL_Delay(static_cast<Uint32>(left));
        }
    }
    sdl::endPoll();
}

void seedRandomFromClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const long hundredths = now.tv_nsec / 10'000'000;
    seedRandom(static_cast<std::uint32_t>(((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + hundredths));
}

// Files written by the game are on the disk as soon as they are closed.
void commitStorage() {}

// Only scripted input names holes; the desktop keeps the locator and has no use for it.
void setHoleLocator(HoleLocator locator) { desktop.holeLocator = std::move(locator); }

int runProgram(int argc, char** argv, const ProgramBody& body) {
    // The game takes Ctrl+C itself, as a break request; SDL must not turn it into a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl::installBreakSignal();
    int status = 0;
    try {
        body(argc, argv);
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    closeSurface();
    SDL_Quit();
    return status;
}

}  // namespace platform
