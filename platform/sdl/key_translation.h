// Key presses that carry no typed character, as the PC keyboard reports them to the game.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl {

struct KeyAction {
    enum Kind {
        Nothing,           // left to the text events, or no meaning for the game
        Byte,              // one byte: Backspace, Tab, Enter, Escape
        Extended,          // 0 followed by the scan code
        BreakRequest,      // Ctrl+Break
        ToggleFullScreen,  // Alt+Enter
    };
    Kind kind = Nothing;
    std::uint8_t code = 0;
};

// Letters, digits and every other printable key give Nothing: their bytes come from text input
// alone, so no key is read twice.
KeyAction translateKey(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace sdl
