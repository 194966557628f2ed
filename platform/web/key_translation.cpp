// The PC keyboard's codes for the named keys; characters go through code page 437.
#include "platform/web/key_translation.h"

#include "platform/code_page_437.h"
#include "platform/utf8.h"

namespace web {

namespace {

struct NamedKey {
    std::string_view name;
    bool extended;
    std::uint8_t code;
};

constexpr NamedKey NamedKeys[] = {
    {"Backspace", false, 8}, {"Tab", false, 9},       {"Enter", false, 13},     {"Escape", false, 27},
    {"ArrowUp", true, 72},   {"ArrowDown", true, 80}, {"ArrowLeft", true, 75},  {"ArrowRight", true, 77},
    {"Home", true, 71},      {"End", true, 79},       {"PageUp", true, 73},     {"PageDown", true, 81},
    {"Insert", true, 82},    {"Delete", true, 83},    {"F1", true, 59},         {"F2", true, 60},
    {"F3", true, 61},        {"F4", true, 62},        {"F5", true, 63},         {"F6", true, 64},
    {"F7", true, 65},        {"F8", true, 66},        {"F9", true, 67},         {"F10", true, 68},
};

KeyOutcome bytes(std::uint8_t first) {
    KeyOutcome outcome;
    outcome.kind = KeyOutcome::Kind::Bytes;
    outcome.bytes = {first, 0};
    outcome.count = 1;
    outcome.keepFromBrowser = true;
    return outcome;
}

KeyOutcome extended(std::uint8_t scanCode) {
    KeyOutcome outcome = bytes(0);
    outcome.bytes[1] = scanCode;
    outcome.count = 2;
    return outcome;
}

}  // namespace

KeyOutcome translateKey(const KeyPress& press) {
    // Ctrl turns the Pause key into Break, as on the PC; browsers call it "Cancel" then.
    if (press.ctrl && (press.code == "Pause" || press.key == "Cancel")) {
        KeyOutcome outcome;
        outcome.kind = KeyOutcome::Kind::BreakRequest;
        outcome.keepFromBrowser = true;
        return outcome;
    }
    // The system's own shortcuts (Cmd on a Mac) stay with the browser.
    if (press.meta) {
        return {};
    }
    for (const NamedKey& named : NamedKeys) {
        if (named.name == press.key) {
            return named.extended ? extended(named.code) : bytes(named.code);
        }
    }
    // Ctrl with a letter is a browser shortcut (reload, new tab...); AltGr comes as Ctrl and Alt
    // together and types a character.
    if (press.ctrl && !press.alt) {
        return {};
    }
    const auto character = platform::singleCharacter(press.key);
    if (!character) {
        return {};
    }
    const auto byte = platform::typedCharacterByte(*character);
    if (!byte) {
        return {};
    }
    return bytes(*byte);
}

}  // namespace web
