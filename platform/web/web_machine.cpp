// The browser machine: the game's polls of mouse and keyboard, its pauses, its files and its end,
// served between turns of the page's event loop, so the page stays alive while the game waits.
#include <emscripten.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/cursor_level.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "platform/web/page.h"
#include "platform/web/page_input.h"

namespace web {

namespace {

// A poll that found nothing sleeps until the next input event: nothing in the game falls due while
// it waits for input, so an idle game never wakes up on its own and costs what a blank page does.
constexpr int UntilInput = -1;
// A game that draws between polls without ever waiting (the victory lines) must still give the
// page its turn about once a frame, or the page would freeze and show nothing.
constexpr double FrameMs = 16;

// The game's working directory, mounted on the browser's persistent storage.
constexpr const char* GameFolder = "/trizelle";
// Where the build puts the template, outside the storage so that a newer build always wins.
constexpr const char* BuiltInTemplate = "/template/trizel2.ind";
constexpr const char* TemplateName = "trizel2.ind";

struct Machine {
    bool surfaceOpen = false;
    platform::CursorLevel cursor;
    std::uint64_t presentedGeneration = 0;
    bool presentedOnce = false;
    std::uint64_t generationAtLastPoll = 0;
    bool previousPollIdle = false;
    double lastYieldMs = 0;
    platform::HoleLocator holeLocator;
};

Machine machine;
// Outside the machine, which the program sets up afresh with every opening of the surface.
bool storageSettled = false;

void presentIfChanged() {
    if (!machine.surfaceOpen) {
        return;
    }
    if (machine.presentedOnce && platform::surfaceGeneration() == machine.presentedGeneration) {
        return;
    }
    machine.presentedGeneration = platform::surfaceGeneration();
    machine.presentedOnce = true;
    presentPicture(platform::surfacePixels());
}

// The template of this build replaces whatever copy an older visit left in the storage.
// Plain C files keep the standard streams, and their locales, out of the page.
void installTemplate() {
    std::FILE* source = std::fopen(BuiltInTemplate, "rb");
    if (source == nullptr) {
        return;
    }
    if (std::FILE* target = std::fopen(TemplateName, "wb")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, source)) > 0;) {
            std::fwrite(buffer, 1, got, target);
        }
        std::fclose(target);
    }
    std::fclose(source);
}

// The stored files come in while the first picture is shown; the program gets no input, and so
// opens no file, before they are there.
void settleStorage() {
    if (storageSettled) {
        return;
    }
    storageSettled = true;
    presentIfChanged();
    storageLoaded();
    installTemplate();
    flushStorage();
}

void waitAWhile(int milliseconds) {
    settleStorage();
    presentIfChanged();
    waitForInput(milliseconds);
    machine.lastYieldMs = nowMs();
}

// One poll of the game: shows what was drawn since the last poll, and sleeps for the next event
// when neither this poll nor the one before had anything new.
template <typename Waiting>
void poll(Waiting somethingWaiting) {
    settleStorage();
    PageInput& input = pageInput();
    const bool drew = platform::surfaceGeneration() != machine.generationAtLastPoll;
    const bool fresh = input.arrived || drew || somethingWaiting();
    input.arrived = false;
    if (!fresh && machine.previousPollIdle) {
        waitsForInput();
        waitAWhile(UntilInput);
    } else if (nowMs() - machine.lastYieldMs >= FrameMs) {
        presentIfChanged();
        yieldToPage();
        machine.lastYieldMs = nowMs();
    }
    machine.previousPollIdle = !fresh;
    machine.generationAtLastPoll = platform::surfaceGeneration();
}

void endPoll() {
    machine.previousPollIdle = false;
    machine.generationAtLastPoll = platform::surfaceGeneration();
}

}  // namespace

}  // namespace web

namespace platform {

using web::machine;

int openSurface() {
    if (!web::setUpCanvas()) {
        return 1;
    }
    const HoleLocator locator = machine.holeLocator;
    machine = web::Machine{};
    machine.holeLocator = locator;
    machine.surfaceOpen = true;
    machine.lastYieldMs = web::nowMs();
    web::fitCanvasToPage();
    web::showPageCursor(false);
    return 0;
}

void closeSurface() {
    if (machine.surfaceOpen) {
        web::showPageCursor(true);
    }
    machine.surfaceOpen = false;
}

void mouseReset() {
    web::PageInput& input = web::pageInput();
    input.mouse.forgetPositions();
    input.state.x = SurfaceWidth / 2;
    input.state.y = SurfaceHeight / 2;
    machine.cursor.reset();
    web::showPageCursor(false);
}

void mouseShow() {
    machine.cursor.show();
    web::showPageCursor(machine.cursor.visible());
}

void mouseHide() {
    machine.cursor.hide();
    web::showPageCursor(false);
}

int mouseVisibilityLevel() { return machine.cursor.level(); }

MouseReading mouseRead() {
    web::noteMouseRead();
    web::PageInput& input = web::pageInput();
    web::poll([&input] { return !input.mouse.empty(); });
    return input.mouse.applyForRead(input.state);
}

bool keyWaiting() {
    web::noteKeyRead();
    web::PageInput& input = web::pageInput();
    const auto waiting = [&input] { return !input.keys.empty() || input.breakRequested; };
    web::poll(waiting);
    return waiting();
}

std::uint8_t nextKey() {
    web::noteKeyRead();
    web::PageInput& input = web::pageInput();
    for (;;) {
        if (input.breakRequested) {
            input.keys.clear();
            input.breakRequested = false;
            endProgram(255);
        }
        if (!input.keys.empty()) {
            const std::uint8_t key = input.keys.front();
            input.keys.pop_front();
            web::endPoll();
            return key;
        }
        web::waitsForInput();
        web::waitAWhile(web::UntilInput);
    }
}

void pauseMs(std::uint16_t milliseconds) {
    web::PageInput& input = web::pageInput();
    const double deadline = web::nowMs() + milliseconds;
    for (;;) {
        input.mouse.applyAll(input.state);
        const double left = deadline - web::nowMs();
        if (left <= 0) {
            break;
        }
        web::waitAWhile(static_cast<int>(std::ceil(left)));
    }
    web::endPoll();
}

void seedRandomFromClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const long hundredths = now.tv_nsec / 10'000'000;
    seedRandom(static_cast<std::uint32_t>(((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + hundredths));
}

// The saved game is in memory until the browser's storage has been written.
void commitStorage() { web::flushStorage(); }

// Only scripted input names holes; the page keeps the locator and has no use for it.
void setHoleLocator(HoleLocator locator) { machine.holeLocator = std::move(locator); }

int runProgram(int argc, char** argv, const ProgramBody& body) {
    web::openStorage(web::GameFolder);
    // Where the browser keeps no storage the folder is still there, its files lasting one visit.
    chdir(web::GameFolder);
    web::listenToPage();
    int status = 0;
    try {
        body(argc, argv);
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    std::fflush(stdout);
    closeSurface();
    web::stopListening();
    web::showProgramEnd(status);
    return status;
}

}  // namespace platform
