// Keys without a character reach the game as the PC keyboard gives them; the others wait for text.
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

namespace {

// The scancode names the physical key, whatever the layout prints on it, and the modifiers are
// SDL's bit mask of the keys held with it. The last two fields are the expected answer.
struct KeyCase {
    SDL_Scancode scancode;
    Uint16 modifiers;
    sdl::KeyAction::Kind kind;
    std::uint8_t code;
};

class TranslateKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKey, GivesThePcCode) {
    const KeyCase c = GetParam();
    const sdl::KeyAction action = sdl::translateKey(c.scancode, c.modifiers);
    EXPECT_EQ(action.kind, c.kind);
    // The code carries a meaning just for these two kinds. For the others the 0 in the table is a
    // filler and is not compared.
    if (c.kind == sdl::KeyAction::Byte || c.kind == sdl::KeyAction::Extended) {
        EXPECT_EQ(action.code, c.code);
    }
}

using K = sdl::KeyAction;
// The same key can change its kind with a modifier. Enter is byte 13 alone and with Ctrl, but with
// either Alt key it toggles full screen. Pause gives nothing until a Ctrl key is held, and then
// asks for a break. Shift leaves Up at 72. The function keys count up from F1 at 59, so F5 is 63
// and F10 is 59 + 9 = 68, while F11 gives nothing. A letter answered here as well as through text
// input would be typed twice.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateKey,
    testing::Values(KeyCase{SDL_SCANCODE_BACKSPACE, KMOD_NONE, K::Byte, 8}, KeyCase{SDL_SCANCODE_TAB, KMOD_NONE, K::Byte, 9},
                    KeyCase{SDL_SCANCODE_RETURN, KMOD_NONE, K::Byte, 13},
                    KeyCase{SDL_SCANCODE_KP_ENTER, KMOD_NONE, K::Byte, 13},
                    KeyCase{SDL_SCANCODE_ESCAPE, KMOD_NONE, K::Byte, 27},
                    KeyCase{SDL_SCANCODE_UP, KMOD_NONE, K::Extended, 72},
                    KeyCase{SDL_SCANCODE_DOWN, KMOD_NONE, K::Extended, 80},
                    KeyCase{SDL_SCANCODE_LEFT, KMOD_NONE, K::Extended, 75},
                    KeyCase{SDL_SCANCODE_RIGHT, KMOD_NONE, K::Extended, 77},
                    KeyCase{SDL_SCANCODE_HOME, KMOD_NONE, K::Extended, 71},
                    KeyCase{SDL_SCANCODE_END, KMOD_NONE, K::Extended, 79},
                    KeyCase{SDL_SCANCODE_PAGEUP, KMOD_NONE, K::Extended, 73},
                    KeyCase{SDL_SCANCODE_PAGEDOWN, KMOD_NONE, K::Extended, 81},
                    KeyCase{SDL_SCANCODE_INSERT, KMOD_NONE, K::Extended, 82},
                    KeyCase{SDL_SCANCODE_DELETE, KMOD_NONE, K::Extended, 83},
                    KeyCase{SDL_SCANCODE_F1, KMOD_NONE, K::Extended, 59},
                    KeyCase{SDL_SCANCODE_F5, KMOD_NONE, K::Extended, 63},
                    KeyCase{SDL_SCANCODE_F10, KMOD_NONE, K::Extended, 68},
                    KeyCase{SDL_SCANCODE_UP, KMOD_LSHIFT, K::Extended, 72},
                    // Printable keys come through text input only, never twice.
                    KeyCase{SDL_SCANCODE_A, KMOD_NONE, K::Nothing, 0}, KeyCase{SDL_SCANCODE_A, KMOD_LSHIFT, K::Nothing, 0},
                    KeyCase{SDL_SCANCODE_SPACE, KMOD_NONE, K::Nothing, 0},
                    KeyCase{SDL_SCANCODE_1, KMOD_NONE, K::Nothing, 0},
                    KeyCase{SDL_SCANCODE_KP_5, KMOD_NONE, K::Nothing, 0},
                    KeyCase{SDL_SCANCODE_F11, KMOD_NONE, K::Nothing, 0},
                    KeyCase{SDL_SCANCODE_PAUSE, KMOD_NONE, K::Nothing, 0},
                    KeyCase{SDL_SCANCODE_PAUSE, KMOD_LCTRL, K::BreakRequest, 0},
                    KeyCase{SDL_SCANCODE_PAUSE, KMOD_RCTRL, K::BreakRequest, 0},
                    KeyCase{SDL_SCANCODE_RETURN, KMOD_LALT, K::ToggleFullScreen, 0},
                    KeyCase{SDL_SCANCODE_KP_ENTER, KMOD_RALT, K::ToggleFullScreen, 0},
                    KeyCase{SDL_SCANCODE_RETURN, KMOD_LCTRL, K::Byte, 13}));

}  // namespace
