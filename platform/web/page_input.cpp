// The page's events turned into the game's input as they arrive: positions mapped to the picture,
// taps to clicks, keys and typed text to code page 437 bytes or the PC's scan codes.
#include "platform/web/page_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/device/device.h"
#include "platform/hole_locator.h"
#include "platform/key_commands.h"
#include "platform/picture_fit.h"
#include "platform/surface.h"
#include "platform/web/key_translation.h"
#include "platform/web/nearest_hole.h"
#include "platform/web/page.h"

// clang-format off
// The pointer is followed here rather than through html5.h, which rounds the canvas's place to
// whole pixels: on a scaled canvas a fraction decides which picture pixel is under the pointer. A
// whole-pixel position stands for the screen pixel there, whose middle shows.
EM_JS(void, web_follow_pointer, (), {
    const canvas = document.getElementById("canvas");
    if (!canvas) return;
    const pointer = { listening: true };
    Module.trizellePointer = pointer;
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    const middle = (position) => Number.isInteger(position) ? position + 0.5 : position;
    const report = (kind, event) => {
        if (!pointer.listening) return;
        // A touch screen's own taps come through the page's touch handling; the mouse events a
        // browser makes up after them would click twice.
        if (event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents) return;
        const box = canvas.getBoundingClientRect();
        _web_pointer_event(kind, event.button, middle(event.clientX) - box.left, box.width,
                           middle(event.clientY) - box.top, box.height);
    };
    canvas.addEventListener("mousedown", (event) => {
        event.preventDefault();
        report(1, event);
    });
    window.addEventListener("mouseup", (event) => report(2, event));
    window.addEventListener("mousemove", (event) => report(0, event));
});

// A pause of the game begins (1) or is over (0): a tap lifted within it waits in the page
// (web/touch.js) and is handed over at its end, and the strip's cue that the board waits for a
// person goes until the game waits again.
EM_JS(void, web_tell_pause, (int pausing), {
    const page = Module.trizellePage;
    if (!page) return;
    page.pausing = pausing !== 0;
    if (page.pausing) {
        document.body.classList.remove("attente");
        return;
    }
    const handOver = page.afterPause;
    page.afterPause = null;
    if (handOver) handOver();
});

// The game sleeps until a person does something.
EM_JS(void, web_tell_waiting, (), {
    if (!document.body.classList.contains("attente")) document.body.classList.add("attente");
});

// Keys are the game's while the focus is on the game: the board, the field that takes the
// on-screen keyboard's text for it, or nothing at all; a page control keeps its own keys.
EM_JS(int, web_focus_on_game, (), {
    const focused = document.activeElement;
    return !focused || focused === document.body || focused.id === "canvas" || focused.id === "saisie" ? 1 : 0;
});

EM_JS(void, web_stop_pointer, (), {
    document.body.classList.remove("attente");
    if (Module.trizellePointer) Module.trizellePointer.listening = false;
    if (Module.trizellePage) Module.trizellePage.listening = false;
});
// clang-format on

namespace web {

namespace {

// Set by every event; the poll that takes it knows something new came.
bool anyArrived = false;

platform::device::Input& input() { return platform::device::input(); }

// What the program has read lately, and what the page was last told it waits on.
struct Reading {
    platform::device::Read previous = platform::device::Read::Nothing;
    platform::device::Read latest = platform::device::Read::Nothing;
    bool told = false;
    bool keys = false;
    bool mouse = false;
};

Reading reading;

void arrived() {
    anyArrived = true;
    wakeProgram();
}

std::uint16_t buttonMask(unsigned short button) {
    switch (button) {
        case 0:
            return 1;
        case 1:
            return 4;
        case 2:
            return 2;
        default:
            return 0;
    }
}

void pushButtons(platform::MouseEvent mouse, std::uint16_t buttons) {
    mouse.changesButtons = true;
    mouse.buttons = buttons;
    input().mouse.push(mouse);
}

void queueKeys(const KeyOutcome& outcome) {
    switch (outcome.kind) {
        case KeyOutcome::Kind::Ignored:
            break;
        case KeyOutcome::Kind::BreakRequest:
            input().breakRequested = true;
            arrived();
            break;
        case KeyOutcome::Kind::Bytes:
            platform::device::queueKey(std::span(outcome.bytes.data(), static_cast<std::size_t>(outcome.count)));
            arrived();
            break;
    }
}

// A key of the page's own, named as a KeyboardEvent names it.
void queueNamedKey(std::string_view name) { queueKeys(translateKey({name, {}, false, false, false})); }

// Tab leads from the game to the page's controls wherever the game does not read it: played by
// keyboard wherever no text is typed, and wherever the program waits on the mouse alone (the menu,
// the board). Shift+Tab always does, so that the keyboard can leave the board in every dialog.
bool tabLeavesGame(const EmscriptenKeyboardEvent& event) {
    if (std::string_view(event.key) != "Tab") return false;
    if (event.shiftKey != 0 || (reading.told && reading.mouse && !reading.keys)) return true;
    return platform::keyCommandsOn() && platform::keyReading() == platform::KeyReading::Commands;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (web_focus_on_game() == 0 || tabLeavesGame(*event)) {
        return EM_FALSE;
    }
    const KeyOutcome outcome =
        translateKey({event->key, event->code, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0});
    queueKeys(outcome);
    return outcome.keepFromBrowser ? EM_TRUE : EM_FALSE;
}

// A button let go while the page had lost the focus never reports its release.
void releaseButtons() {
    if (input().mouse.latestButtons(input().mouseState) == 0) {
        return;
    }
    platform::MouseEvent release;
    release.hasPosition = false;
    pushButtons(release, 0);
    arrived();
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    releaseButtons();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvasToPage();
    return EM_FALSE;
}

void onPause(bool pausing) { web_tell_pause(pausing ? 1 : 0); }

// Where a tap lifted at picture pixel `lifted` acts: on the board, which the program reads with
// the mouse alone, the middle of a hole near enough; anywhere else, and in menus and dialogs, the
// very pixel.
platform::Point tapPoint(platform::Point lifted, bool& snapped) {
    snapped = false;
    if (!reading.mouse || reading.keys) return lifted;
    std::vector<platform::Point> middles;
    for (int hole = 1;; ++hole) {
        const std::optional<platform::Point> corner = platform::locateHole(hole);
        if (!corner) break;
        middles.push_back(platform::holeMiddle(*corner));
    }
    const std::optional<platform::Point> hole = nearestHole(lifted, middles);
    if (!hole) return lifted;
    snapped = true;
    return *hole;
}

platform::Point pictureOffset(double offsetX, double width, double offsetY, double height) {
    return {platform::pictureCoordinate(offsetX, width, platform::SurfaceWidth),
            platform::pictureCoordinate(offsetY, height, platform::SurfaceHeight)};
}

}  // namespace

bool takeArrivals() { return std::exchange(anyArrived, false); }

void noteRead(platform::device::Read read) {
    reading.previous = reading.latest;
    reading.latest = read;
}

void waitsForInput() {
    web_tell_waiting();
    using platform::device::Read;
    const bool keys = reading.previous == Read::Keys || reading.latest == Read::Keys;
    const bool mouse = reading.previous == Read::Mouse || reading.latest == Read::Mouse;
    if (reading.told && keys == reading.keys && mouse == reading.mouse) {
        return;
    }
    reading.told = true;
    reading.keys = keys;
    reading.mouse = mouse;
    tellPageReading(keys, mouse);
}

// kind: 0 a move, 1 a press, 2 a release; offsets from the canvas's top-left corner and the size
// it is shown at, in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void web_pointer_event(int kind, int button, double offsetX, double width,
                                                        double offsetY, double height) {
    platform::MouseEvent mouse;
    mouse.x = platform::pictureCoordinate(offsetX, width, platform::SurfaceWidth);
    mouse.y = platform::pictureCoordinate(offsetY, height, platform::SurfaceHeight);
    const std::uint16_t mask = buttonMask(static_cast<unsigned short>(button));
    const std::uint16_t held = input().mouse.latestButtons(input().mouseState);
    if (kind == 1 && mask != 0) {
        pushButtons(mouse, held | mask);
    } else if (kind == 2 && (held & mask) != 0) {
        pushButtons(mouse, held & ~mask);
    } else {
        input().mouse.push(mouse);
    }
    arrived();
}

// The press of a tap on the touch screen, once the page knows which button it is: 1 the left, 2
// the right; the place as for web_pointer_event. The page lets it go (web_touch_release) a moment
// later, as a hand lets a mouse button go: the game reads the mouse twice for one click on the
// board. Both go through the mouse queue as the mouse's own do. A program that reads keys but not
// the mouse gets the Enter key instead, so a screen that waits for a key goes on with a tap.
// Gives 1 when the program reads typed text, so that the page brings up the on-screen keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE int web_touch_press(int buttons, double offsetX, double width, double offsetY,
                                                     double height) {
    if (reading.keys && !reading.mouse) {
        queueNamedKey("Enter");
        return 0;
    }
    bool snapped = false;
    const platform::Point place = tapPoint(pictureOffset(offsetX, width, offsetY, height), snapped);
    platform::MouseEvent at;
    at.x = place.x;
    at.y = place.y;
    pushButtons(at, static_cast<std::uint16_t>(buttons & 3));
    arrived();
    return reading.keys ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_touch_release() { releaseButtons(); }

// Where a tap lifted at that place would act, for the page's magnifier under the finger: the
// picture column times 1024 plus the row, and 2^20 more when it went to a hole's middle.
extern "C" EMSCRIPTEN_KEEPALIVE int web_tap_target(double offsetX, double width, double offsetY, double height) {
    bool snapped = false;
    const platform::Point place = tapPoint(pictureOffset(offsetX, width, offsetY, height), snapped);
    return (snapped ? 1 << 20 : 0) + place.x * 1024 + place.y;
}

// Text from the on-screen keyboard, UTF-8: each character as its code page 437 byte; characters
// the code page lacks are left out. Gives the number of bytes the game gets.
extern "C" EMSCRIPTEN_KEEPALIVE int web_typed_text(const char* utf8) {
    const std::vector<std::uint8_t> bytes = platform::typedTextBytes(utf8);
    for (const std::uint8_t byte : bytes) {
        platform::device::queueKey({byte});
    }
    if (!bytes.empty()) {
        arrived();
    }
    return static_cast<int>(bytes.size());
}

// A key of the page's own key bar or of the on-screen keyboard ("ArrowUp", "Backspace"...).
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_key(const char* name) { queueNamedKey(name); }

void listenToPage() {
    platform::device::watchReads(noteRead);
    platform::device::watchPauses(onPause);
    web_follow_pointer();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKeyDown);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
}

void stopListening() {
    platform::device::watchReads(nullptr);
    platform::device::watchPauses(nullptr);
    emscripten_html5_remove_all_event_listeners();
    web_stop_pointer();
}

}  // namespace web
