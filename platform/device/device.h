// The seam between the machine services that every backend driven by a person's own mouse and
// keyboard shares (the desktop window, the web page) and the few things each one does its own way:
// taking the events, showing the picture, sleeping until something happens, the clock and the cursor.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/mouse_queue.h"

namespace platform::device {

// What the device has delivered and the program has not taken yet; each backend's event code fills it.
struct Input {
    MouseQueue mouse;
    // The mouse as the program's last read saw it.
    MouseState mouseState;
    std::deque<std::uint8_t> keys;
    bool breakRequested = false;
    bool closeRequested = false;
};

Input& input();
// The bytes of one key (one byte, or 0 and a scan code, or a typed text's bytes), all or none:
// a program that stops reading keys must not make the queue grow without end.
void queueKey(std::span<const std::uint8_t> bytes);
void queueKey(std::initializer_list<std::uint8_t> bytes);
// A surface just opened starts afresh: nothing delivered, the cursor hidden, no poll remembered.
void startAfresh();
// The cursor's visibility level, for the tests (0 = shown).
int cursorLevel();

// What a read of the program takes, for a backend that wants to know (the page offers typed text
// to a program that reads keys). No backend has to: without a watcher the reads go unnoticed.
enum class Read : std::uint8_t { Nothing, Keys, Mouse };
using ReadWatcher = void (*)(Read read);
void watchReads(ReadWatcher watcher);
// Told when a pause of the program begins (true) and when it is over (false), for a backend that
// hands over, once the pause is over, what a person did within it (the page's taps). Presses that
// reach the mouse queue within the pause are lost as ever.
using PauseWatcher = void (*)(bool pausing);
void watchPauses(PauseWatcher watcher);

// A wait that only an event, a signal or the program's end of a pause can end.
constexpr int NoLimit = -1;

// --- Provided by each backend ---

// Takes the events that have arrived into input(); true when anything came (a signal counts).
bool takeEvents();
// Called by a poll that found something: shows the picture when it is due, and gives the desktop
// or the page what it needs to stay responsive while the program keeps busy.
void showWhatIsDue();
// Shows what is due, then sleeps until an event or a signal arrives or `limitMs` have passed
// (NoLimit: no time limit), and takes what came; true when anything did.
bool awaitEvents(int limitMs);
// Milliseconds on a steady clock.
double nowMs();
// Shows or hides the pointer over the picture.
void showCursor(bool shown);
// The whole title of the window, where the backend has one.
void showTitle(std::string_view title);

}  // namespace platform::device
