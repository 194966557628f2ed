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
#include "platform/sdl/side_panel.h"
#include "platform/side_list.h"

namespace sdl {

namespace {

// On desktops other than X the wait is SDL's own, which an interrupt from the terminal does not
// end: it lasts at most this long, so a Ctrl+C there is acted on within a tenth of a second.
constexpr int OtherDesktopWaitMs = 100;

using platform::device::Input;
using platform::device::queueKey;

// Events also need what the desktop keeps besides the game's input.
struct Target {
    DesktopEvents& events;
    Input& input;
};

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

void onButton(Target to, const SDL_MouseButtonEvent& button) {
    const std::uint16_t mask = buttonMask(button.button);
    if (mask == 0) {
        return;
    }
    // Right of the picture is the side list's: a left press there chooses a line, never the game's.
    if (platform::sideList().shown && button.x >= panelView(currentView()).left) {
        if (button.state == SDL_PRESSED && mask == 1) {
            if (const std::optional<std::size_t> line = panelLineAt(panelView(currentView()), button.x, button.y)) {
                platform::chooseSideListLine(*line);
                to.events.needsPresent = true;
            }
        }
        return;
    }
    std::uint16_t& held = to.events.deviceButtons;
    const std::uint16_t before = held;
    if (button.state == SDL_PRESSED) {
        held |= mask;
    } else {
        held &= static_cast<std::uint16_t>(~mask);
    }
    if (held == before) {
        return;
    }
    platform::MouseEvent event = at(button.x, button.y);
    event.changesButtons = true;
    event.buttons = held;
    to.input.mouse.push(event);
}

void onKeyDown(Target to, const SDL_KeyboardEvent& key) {
    const KeyAction action = translateKey(key.keysym.scancode, key.keysym.mod);
    switch (action.kind) {
        case KeyAction::Byte:
            queueKey({action.code});
            break;
        case KeyAction::Extended:
            queueKey({std::uint8_t{0}, action.code});
            break;
        case KeyAction::BreakRequest:
            to.input.breakRequested = true;
            break;
        case KeyAction::ToggleFullScreen:
            if (key.repeat == 0) {
                toggleFullScreen();
                to.events.needsPresent = true;
            }
            break;
        case KeyAction::Nothing:
            break;
    }
}

void onWindowEvent(Target to, const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            to.input.closeRequested = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            to.events.needsPresent = true;
            break;
        default:
            break;
    }
}

void handle(Target to, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            to.input.closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(to, event.window);
            break;
        case SDL_MOUSEMOTION:
            to.input.mouse.push(at(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            onButton(to, event.button);
            break;
        case SDL_KEYDOWN:
            onKeyDown(to, event.key);
            break;
        case SDL_TEXTINPUT:
            queueKey(platform::typedTextBytes(event.text.text));
            break;
        default:
            break;
    }
}

}  // namespace

bool pumpDesktopEvents(DesktopEvents& events, Input& input) {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle({events, input}, event);
        any = true;
    }
    if (takeBreakSignal()) {
        input.breakRequested = true;
        any = true;
    }
    return any;
}

bool waitDesktopEvent(DesktopEvents& events, Input& input, int timeoutMs) {
#ifdef TRIZELLE_SPINNING_POLLS
    // For comparison in the benchmarks only: every wait becomes one more poll, as a busy loop would.
    (void)timeoutMs;
    return pumpDesktopEvents(events, input);
#endif
    if (pumpDesktopEvents(events, input)) {
        return true;
    }
    // On X the game waits on the display connection itself. SDL's own wait wakes itself through a
    // second connection, and a wake-up still in flight when the window closes at once (a break, a
    // close request) ends the program through Xlib's error handler, with the wrong status. An
    // interrupt from the terminal writes to its own descriptor, so it ends this wait too. Without a
    // window only an interrupt can come.
    const int connection = displayConnection();
    if (connection >= 0 || !windowOpen()) {
        pollfd waited[2] = {{breakSignalDescriptor(), POLLIN, 0}, {connection, POLLIN, 0}};
        ::poll(waited, connection >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
        return pumpDesktopEvents(events, input);
    }
    // Other desktops: SDL's own wait, which no interrupt ends, so it is never left without a limit.
    const int limit = timeoutMs < 0 ? OtherDesktopWaitMs : std::min(timeoutMs, OtherDesktopWaitMs);
    SDL_Event event;
    bool any = false;
    if (SDL_WaitEventTimeout(&event, std::max(limit, 1)) != 0) {
        handle({events, input}, event);
        any = true;
    }
    return pumpDesktopEvents(events, input) || any;
}

}  // namespace sdl
