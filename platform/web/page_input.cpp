// The page's events turned into the game's input as they arrive: positions mapped to the picture,
// keys to code page 437 bytes or the PC's scan codes.
#include "platform/web/page_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <span>
#include <utility>

#include "platform/device/device.h"
#include "platform/surface.h"
#include "platform/web/key_translation.h"
#include "platform/web/page.h"
#include "platform/web/picture_fit.h"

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

EM_JS(void, web_stop_pointer, (), {
    if (Module.trizellePointer) Module.trizellePointer.listening = false;
});
// clang-format on

namespace web {

namespace {

// Set by every event; the poll that takes it knows something new came.
bool anyArrived = false;

platform::device::Input& input() { return platform::device::input(); }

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

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const KeyOutcome outcome =
        translateKey({event->key, event->code, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0});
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
    return outcome.keepFromBrowser ? EM_TRUE : EM_FALSE;
}

// A button let go while the page had lost the focus never reports its release.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    if (input().mouse.latestButtons(input().mouseState) == 0) {
        return EM_FALSE;
    }
    platform::MouseEvent release;
    release.hasPosition = false;
    pushButtons(release, 0);
    arrived();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvasToPage();
    return EM_FALSE;
}

}  // namespace

bool takeArrivals() { return std::exchange(anyArrived, false); }

// kind: 0 a move, 1 a press, 2 a release; offsets from the canvas's top-left corner and the size
// it is shown at, in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void web_pointer_event(int kind, int button, double offsetX, double width,
                                                        double offsetY, double height) {
    platform::MouseEvent mouse;
    mouse.x = pictureCoordinate(offsetX, width, platform::SurfaceWidth);
    mouse.y = pictureCoordinate(offsetY, height, platform::SurfaceHeight);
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

void listenToPage() {
    web_follow_pointer();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKeyDown);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
}

void stopListening() {
    emscripten_html5_remove_all_event_listeners();
    web_stop_pointer();
}

}  // namespace web
