// An input script read into a timeline of events, each at its time on the virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class EventKind {
    Move,         // the mouse goes to (x, y)
    Buttons,      // the held buttons become `buttons`
    Key,          // `key` enters the keyboard queue
    Break,        // a keyboard break request
    Close,        // the window's close request
    Shot,         // the picture is written to `file`
    HolePress,    // the mouse goes to hole `hole` and `buttons` are held
    HoleRelease,  // the press of the hole click before ends
    Lines,        // the side list's lines are written to `file`
    Pick,         // line `hole` (from 1) of the side list is chosen
};

struct ScriptEvent {
    std::uint64_t time = 0;
    EventKind kind = EventKind::Move;
    int line = 0;
    int x = 0;
    int y = 0;
    int buttons = 0;
    int hole = 0;
    std::uint8_t key = 0;
    std::string file;
};

struct Script {
    std::vector<ScriptEvent> events;  // in script order, so in time order
    std::uint64_t endMs = 0;          // the script time after its last command
};

// Throws ScriptError for the first line that cannot be parsed.
Script parseScript(std::string_view text);

}  // namespace headless
