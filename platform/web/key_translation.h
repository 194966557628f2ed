// A key pressed in the page (its KeyboardEvent key and code) to what the game's keyboard gives.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace web {

struct KeyPress {
    std::string_view key;   // KeyboardEvent.key, UTF-8
    std::string_view code;  // KeyboardEvent.code
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

struct KeyOutcome {
    enum class Kind { Ignored, Bytes, BreakRequest };
    Kind kind = Kind::Ignored;
    std::array<std::uint8_t, 2> bytes{};
    int count = 0;  // bytes used: 1 for a character, 2 for an extended key (0, scan code)
    // True when the browser must not act on the key itself (go back, move focus, open help...).
    bool keepFromBrowser = false;
};

KeyOutcome translateKey(const KeyPress& press);

}  // namespace web
