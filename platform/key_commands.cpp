// The command keys of keyboard play, turned into clicks the game reads as it reads the mouse.
#include "platform/key_commands.h"

namespace platform {

namespace {

// As many reads as a short click covers on the scripted machine's clock.
constexpr int ClickReads = 30;

struct Commands {
    bool on = false;
    bool hintKey = false;
    KeyReading reading = KeyReading::Commands;
    KeyCommandHandler handler = nullptr;
    bool zeroHeld = false;  // the first byte of an extended key, waiting for its scan code
    std::deque<KeyCommand> waiting;
    std::optional<MouseReading> click;
    int clickReadsLeft = 0;
};

Commands commands;

std::optional<KeyCommand> plainCommand(std::uint8_t byte) {
    switch (byte) {
        case 13: return KeyCommand::Enter;
        case 27: return KeyCommand::Escape;
        case 32: return KeyCommand::Space;
        default: return std::nullopt;
    }
}

std::optional<KeyCommand> extendedCommand(std::uint8_t scan) {
    switch (scan) {
        case 72: return KeyCommand::Up;
        case 80: return KeyCommand::Down;
        case 75: return KeyCommand::Left;
        case 77: return KeyCommand::Right;
        default: break;
    }
    if (scan >= 59 && scan <= 64) return static_cast<KeyCommand>(static_cast<int>(KeyCommand::F1) + (scan - 59));
    return std::nullopt;
}

bool takenAsCommand(KeyCommand command) {
    switch (commands.reading) {
        case KeyReading::AnyKey: return false;
        case KeyReading::Text: return command == KeyCommand::Enter || command == KeyCommand::Escape;
        case KeyReading::Commands: return true;
    }
    return true;
}

}  // namespace

void setKeyCommands(bool on) { commands.on = on; }
void setHintKey(bool on) { commands.hintKey = on; }
bool keyCommandsOn() { return commands.on; }
void setKeyReading(KeyReading reading) { commands.reading = reading; }
KeyReading keyReading() { return commands.reading; }
void setKeyCommandHandler(KeyCommandHandler handler) { commands.handler = handler; }

void feedKey(std::uint8_t byte, std::deque<std::uint8_t>& queue) {
    if (!commands.on && !commands.hintKey) {
        queue.push_back(byte);
        return;
    }
    if (commands.zeroHeld) {
        commands.zeroHeld = false;
        if (commands.hintKey && byte == HintKeyScan) {
            commands.waiting.push_back(KeyCommand::Hint);
            return;
        }
        const std::optional<KeyCommand> command = commands.on ? extendedCommand(byte) : std::nullopt;
        if (command && takenAsCommand(*command)) {
            commands.waiting.push_back(*command);
            return;
        }
        queue.push_back(0);
        queue.push_back(byte);
        return;
    }
    if (byte == 0) {
        commands.zeroHeld = true;
        return;
    }
    const std::optional<KeyCommand> command = commands.on ? plainCommand(byte) : std::nullopt;
    if (command && takenAsCommand(*command)) {
        commands.waiting.push_back(*command);
        return;
    }
    queue.push_back(byte);
}

std::optional<MouseReading> commandReading() {
    // Commands come one after the other: each click is let go before the next one is pressed.
    while (!commands.click && !commands.waiting.empty()) {
        const KeyCommand command = commands.waiting.front();
        commands.waiting.pop_front();
        commands.click.reset();
        const std::optional<MouseReading> click = commands.handler ? commands.handler(command) : std::nullopt;
        if (click) {
            commands.click = click;
            commands.clickReadsLeft = ClickReads;
            break;
        }
    }
    if (!commands.click) return std::nullopt;
    if (commands.clickReadsLeft-- > 0) return commands.click;
    // Let go where it was pressed: the mouse's own position comes back with the next move.
    MouseReading released = *commands.click;
    released.buttons = 0;
    commands.click.reset();
    return released;
}

bool commandsPending() { return commands.click.has_value() || !commands.waiting.empty(); }

void endCommandClick() { commands.click.reset(); }

void forgetKeyCommands() { commands = Commands{}; }

}  // namespace platform
