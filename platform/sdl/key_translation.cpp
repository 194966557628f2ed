// The one table from desktop key positions to the PC keyboard's bytes and scan codes.
#include "platform/sdl/key_translation.h"

namespace sdl {

namespace {

// The kind decides how the code is read: Up is Extended 72, so onKeyDown queues 0 and then 72,
// while Tab is Byte 9 and queues just 9.
struct Entry {
    SDL_Scancode scancode;
    KeyAction::Kind kind;
    std::uint8_t code;
};

// Each scancode has one row, so the order of rows is free; with a duplicate, the first row would
// win.
constexpr Entry Table[] = {
    {SDL_SCANCODE_BACKSPACE, KeyAction::Byte, 8},
    {SDL_SCANCODE_TAB, KeyAction::Byte, 9},
    {SDL_SCANCODE_RETURN, KeyAction::Byte, 13},
    {SDL_SCANCODE_RETURN2, KeyAction::Byte, 13},
    {SDL_SCANCODE_KP_ENTER, KeyAction::Byte, 13},
    {SDL_SCANCODE_ESCAPE, KeyAction::Byte, 27},
    {SDL_SCANCODE_UP, KeyAction::Extended, 72},
    {SDL_SCANCODE_DOWN, KeyAction::Extended, 80},
    {SDL_SCANCODE_LEFT, KeyAction::Extended, 75},
    {SDL_SCANCODE_RIGHT, KeyAction::Extended, 77},
    {SDL_SCANCODE_HOME, KeyAction::Extended, 71},
    {SDL_SCANCODE_END, KeyAction::Extended, 79},
    {SDL_SCANCODE_PAGEUP, KeyAction::Extended, 73},
    {SDL_SCANCODE_PAGEDOWN, KeyAction::Extended, 81},
    {SDL_SCANCODE_INSERT, KeyAction::Extended, 82},
    {SDL_SCANCODE_DELETE, KeyAction::Extended, 83},
    {SDL_SCANCODE_F1, KeyAction::Extended, 59},
    {SDL_SCANCODE_F2, KeyAction::Extended, 60},
    {SDL_SCANCODE_F3, KeyAction::Extended, 61},
    {SDL_SCANCODE_F4, KeyAction::Extended, 62},
    {SDL_SCANCODE_F5, KeyAction::Extended, 63},
    {SDL_SCANCODE_F6, KeyAction::Extended, 64},
    {SDL_SCANCODE_F7, KeyAction::Extended, 65},
    {SDL_SCANCODE_F8, KeyAction::Extended, 66},
    {SDL_SCANCODE_F9, KeyAction::Extended, 67},
    {SDL_SCANCODE_F10, KeyAction::Extended, 68},
};

// RETURN2 is left out, so Alt with that key still gives byte 13 from the table.
bool isEnter(SDL_Scancode scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

KeyAction translateKey(SDL_Scancode scancode, Uint16 modifiers) {
    // Ctrl turns the Pause key into Break, as on the PC.
    if ((modifiers & KMOD_CTRL) != 0 && (scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_CANCEL)) {
        return {KeyAction::BreakRequest, 0};
    }
    // Tested before the table, which also holds both Enter keys: after it, Alt+Enter would come
    // out as byte 13.
    if ((modifiers & KMOD_ALT) != 0 && isEnter(scancode)) {
        return {KeyAction::ToggleFullScreen, 0};
    }
    // Modifiers no longer count from here on: Shift+Tab gives 9 like Tab, and Ctrl+F1 gives 59
    // like F1.
    for (const Entry& entry : Table) {
        if (entry.scancode == scancode) {
            return {entry.kind, entry.code};
        }
    }
    // The defaults, Nothing and 0, make onKeyDown queue no key; Pause without Ctrl ends here too.
    return {};
}

}  // namespace sdl
