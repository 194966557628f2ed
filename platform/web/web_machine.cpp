// The browser machine: what the shared polls need from the page (its events, the picture shown, a
// sleep that gives the page its turn, the cursor), the surface, the files and the end, served
// between turns of the page's event loop so the page stays alive while the game waits.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/device/device.h"
#include "platform/device/shown_picture.h"
#include "platform/machine.h"
#include "platform/speech.h"
#include "platform/surface.h"
#include "platform/web/page.h"
#include "platform/web/page_input.h"

namespace web {

namespace {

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
    platform::device::ShownPicture picture;
    double lastYieldMs = 0;
};

Machine machine;
// Outside the machine, which the program sets up afresh with every opening of the surface.
bool storageSettled = false;

void presentIfChanged() {
    showSideListIfChanged();
    if (!machine.surfaceOpen || !machine.picture.outdated()) {
        return;
    }
    machine.picture.shownNow();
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

// The storage is opened once the first picture is on its way, and its files come in while it is
// shown; the program gets no input, and so opens no file, before they are there.
void settleStorage() {
    if (storageSettled) {
        return;
    }
    storageSettled = true;
    presentIfChanged();
    openStorage(GameFolder);
    storageLoaded();
    installTemplate();
    flushStorage();
}

}  // namespace

}  // namespace web

namespace platform::device {

bool takeEvents() { return web::takeArrivals(); }

void showWhatIsDue() {
    web::settleStorage();
    if (web::nowMs() - web::machine.lastYieldMs >= web::FrameMs) {
        web::presentIfChanged();
        web::yieldToPage();
        web::machine.lastYieldMs = web::nowMs();
    }
}

// Every input event of the page ends the sleep at once.
bool awaitEvents(int limitMs) {
    web::settleStorage();
    if (limitMs == NoLimit) {
        web::waitsForInput();
    }
    web::presentIfChanged();
    web::waitForInput(limitMs);
    web::machine.lastYieldMs = web::nowMs();
    return web::takeArrivals();
}

double nowMs() { return web::nowMs(); }

void showCursor(bool shown) { web::showPageCursor(shown); }

// The page keeps its own title.
void showTitle(std::string_view) {}

}  // namespace platform::device

namespace platform {

using web::machine;

int openSurface() {
    if (!web::setUpCanvas()) {
        return 1;
    }
    device::startAfresh();
    machine = web::Machine{};
    machine.surfaceOpen = true;
    machine.lastYieldMs = web::nowMs();
    platform::setSpeaker(web::sayOnPage);
    platform::setDialogShower(web::showDialogOnPage);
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

// A page that is not given its turn stops painting and answering. The turn comes through a timer
// of no length, not a message: the page's own timers that are due by then go first.
void letMachineBreathe() {
    if (web::nowMs() - machine.lastYieldMs < web::FrameMs) {
        return;
    }
    web::presentIfChanged();
    web::waitForInput(0);
    machine.lastYieldMs = web::nowMs();
}

// The saved game is in memory until the browser's storage has been written.
void commitStorage() { web::flushStorage(); }

int runProgram(int argc, char** argv, const ProgramBody& body) {
    // The storage is mounted on this folder later (settleStorage); where the browser keeps none the
    // folder is still there, its files lasting one visit.
    mkdir(web::GameFolder, 0777);
    chdir(web::GameFolder);
    // A program that opens the template before its first poll (a page joining an online game) finds
    // it there; the storage, once in, may take it away again, and the template is put back then.
    web::installTemplate();
    // The generator starts as the scripted machine's does: what the program draws before it seeds
    // it from the clock is then what trizelle-headless draws for the same input.
    seedRandom(0);
    web::listenToPage();
    const int status = runUntilEnd([&] { body(argc, argv); });
    std::fflush(stdout);
    closeSurface();
    web::stopListening();
    web::showProgramEnd(status);
    return status;
}

}  // namespace platform
