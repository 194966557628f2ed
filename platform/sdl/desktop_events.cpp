// One place where desktop events enter the game: mouse positions are mapped to the picture as they
// arrive, typed text becomes code page 437 bytes, and keys without a character their scan codes.
#include "platform/sdl/desktop_events.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>

#include "platform/sdl/break_signal.h"
#include "platform/code_page_437.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/key_translation.h"

namespace sdl {

namespace {

// A game that stops reading keys must not make the queue grow without end.
constexpr std::size_t MaxQueuedKeys = 4096;

void queueKey(DesktopInput& input, std::uint8_t byte) {
    if (input.keys.size() < MaxQueuedKeys) {
        input.keys.push_back(byte);
    }
}

std::uint16_t buttonMask(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

platform::MouseEvent at(int windowX, int windowY) {
    const PictureView view = currentView();
    platform::MouseEvent event;
    event.x = pictureColumn(view, windowX);
    event.y = pictureRow(view, windowY);
    return event;
}

void onButton(DesktopInput& input, const SDL_MouseButtonEvent& button) {
    const std::uint16_t mask = buttonMask(button.button);
    if (mask == 0) {
        return;
    }
    const std::uint16_t before = input.deviceButtons;
    if (button.state == SDL_PRESSED) {
        input.deviceButtons |= mask;
    } else {
        input.deviceButtons &= static_cast<std::uint16_t>(~mask);
    }
    if (input.deviceButtons == before) {
        return;
    }
    platform::MouseEvent event = at(button.x, button.y);
    event.changesButtons = true;
    event.buttons = input.deviceButtons;
    input.mouse.push(event);
}

void onKeyDown(DesktopInput& input, const SDL_KeyboardEvent& key) {
    const KeyAction action = translateKey(key.keysym.scancode, key.keysym.mod);
    switch (action.kind) {
        case KeyAction::Byte:
            queueKey(input, action.code);
            break;
        case KeyAction::Extended:
            queueKey(input, 0);
            queueKey(input, action.code);
            break;
        case KeyAction::BreakRequest:
            input.breakRequested = true;
            break;
        case KeyAction::ToggleFullScreen:
            if (key.repeat == 0) {
                toggleFullScreen();
                input.needsPresent = true;
            }
            break;
        case KeyAction::Nothing:
            break;
    }
}

void onWindowEvent(DesktopInput& input, const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            input.closeRequested = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            input.needsPresent = true;
            break;
        default:
            break;
    }
}

void handle(DesktopInput& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            input.closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(input, event.window);
            break;
        case SDL_MOUSEMOTION:
            input.mouse.push(at(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            onButton(input, event.button);
            break;
        case SDL_KEYDOWN:
            onKeyDown(input, event.key);
            break;
        case SDL_TEXTINPUT:
            for (const std::uint8_t byte : platform::typedTextBytes(event.text.text)) {
                queueKey(input, byte);
            }
            break;
        default:
            break;
    }
}

void takeSignal(DesktopInput& input) {
    if (takeBreakSignal()) {
        input.breakRequested = true;
    }
}

}  // namespace

bool pumpDesktopEvents(DesktopInput& input) {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(input, event);
        any = true;
    }
    takeSignal(input);
    return any;
}

bool waitDesktopEvent(DesktopInput& input, int timeoutMs) {
#ifdef TRIZELLE_SPINNING_POLLS
    // For comparison in the benchmarks only: every wait becomes one more poll, as a busy loop would.
    (void)timeoutMs;
    return pumpDesktopEvents(input);
#endif
    const int timeout = std::max(timeoutMs, 1);
    // On X the game waits on the display connection itself. SDL's own wait wakes itself through a
    // second connection, and a wake-up still in flight when the window closes at once (a break, a
    // close request) ends the program through Xlib's error handler, with the wrong status. A signal
    // from the terminal also ends this wait at once.
    if (const int connection = displayConnection(); connection >= 0) {
        if (pumpDesktopEvents(input)) {
            return true;
        }
        pollfd display{connection, POLLIN, 0};
        ::poll(&display, 1, timeout);
        return pumpDesktopEvents(input);
    }
    SDL_Event event;
    bool any = false;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) {
        handle(input, event);
        any = true;
    }
    return pumpDesktopEvents(input) || any;
}

}  // namespace sdl
