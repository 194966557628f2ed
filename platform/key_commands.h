// Playing without a mouse: the keys that stand for clicks, taken from the keyboard before the
// game's key queue sees them, and the clicks they make, read as the mouse is read.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/machine.h"

namespace platform {

enum class KeyCommand : std::uint8_t { Up, Down, Left, Right, Enter, Space, Escape, F1, F2, F3, F4, F5, F6, Hint };

// The key that asks for a hint (F7): while the game gives hints on request it is a command
// whatever the game reads, with or without keyboard play, and never enters the key queue.
inline constexpr std::uint8_t HintKeyScan = 65;
void setHintKey(bool on);

// Off unless the player asks for it; then the command keys never enter the key queue, except
// while the game reads typed text (Space, the arrows and the function keys type there as always;
// Enter and Escape stay commands) or waits for any key at all.
enum class KeyReading { Commands, Text, AnyKey };
void setKeyCommands(bool on);
bool keyCommandsOn();
void setKeyReading(KeyReading reading);
KeyReading keyReading();
// Sets the key reading for as long as it lives, and puts the earlier one back.
class KeyReadingScope {
public:
    explicit KeyReadingScope(KeyReading reading) : before_(keyReading()) { setKeyReading(reading); }
    ~KeyReadingScope() { setKeyReading(before_); }
    KeyReadingScope(const KeyReadingScope&) = delete;
    KeyReadingScope& operator=(const KeyReadingScope&) = delete;

private:
    KeyReading before_;
};

// What a command does, said by the game: a click (a position and buttons), or nothing to read.
using KeyCommandHandler = std::optional<MouseReading> (*)(KeyCommand);
void setKeyCommandHandler(KeyCommandHandler handler);

// For the backends. Each key byte on its way to the game's queue passes here, in order.
void feedKey(std::uint8_t byte, std::deque<std::uint8_t>& queue);
// The reading of a click a command made while it is held (a few reads, as a real click lasts),
// and nothing when the mouse is to be read as it is.
std::optional<MouseReading> commandReading();
// A click held or a command waiting: a machine that sleeps between polls must not sleep then, or
// the click would last until the next key or move.
bool commandsPending();
// A pause outlasts any click: the one a command made is over.
void endCommandClick();
// Every run starts with keyboard play off, no handler, no command waiting and no click held.
void forgetKeyCommands();

}  // namespace platform
