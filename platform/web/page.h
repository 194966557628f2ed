// The page around the game: its canvas, its cursor, its storage, its clock and its event loop.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/speech.h"

namespace web {

// Finds the canvas (id "canvas") and prepares it; false when the page has none.
bool setUpCanvas();
// Places the canvas in the element holding it, as large as it fits with its aspect kept, sharp.
void fitCanvasToPage();
// Shows the picture at the next animation frame; many calls within one frame draw it once.
void presentPicture(const std::uint8_t* pixels);
void showPageCursor(bool shown);

// Milliseconds of the wall clock, as a monotonic figure.
double nowMs();
// Gives the page its turn until an input event arrives or `milliseconds` have passed (negative:
// until an input event arrives).
void waitForInput(int milliseconds);
// Ends a waitForInput at once; called by the input handlers.
void wakeProgram();
// Gives the page a short turn (painting, events), without waiting.
void yieldToPage();

// Mounts the browser's persistent storage on `folder` and starts loading what it holds, so the
// first picture need not wait for it.
void openStorage(const char* folder);
// Waits until the stored files are in the folder; false when the browser keeps no storage for the
// page (the game then runs with files that last one visit, and the page says so).
bool storageLoaded();
// Writes the files of the storage folder to the browser's storage, and returns once the browser
// has them on its disk; false (and the page says so) when it could not.
bool flushStorage();

// Tells the page what the program is waiting on: typed keys, the mouse, or both.
void tellPageReading(bool keys, bool mouse);

// Replaces the game by a line saying that it has ended, with its status and a way to start again.
void showProgramEnd(int status);

// Puts the side list into the page, or takes it away, when it changed since it was last put there.
void showSideListIfChanged();

// Puts a line of the game's into the page's live region, for a screen reader.
void sayOnPage(std::string_view utf8);
// Keeps the dialog on the screen in the page outside the picture, or takes it away (nullptr).
void showDialogOnPage(const platform::ShownDialog* dialog);

}  // namespace web
