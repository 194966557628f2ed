// The page around the game: its canvas, its cursor, its storage, its clock and its event loop.
#pragma once

#include <cstdint>

namespace web {

// Finds the canvas (id "canvas") and prepares it; false when the page has none.
bool setUpCanvas();
// Sizes the canvas to the largest picture, aspect kept, that fits the element holding it.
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

// Mounts the browser's persistent storage on `folder` and loads what it holds; false when the
// browser keeps no storage for the page (the game then runs with files that last one visit).
bool openStorage(const char* folder);
// Writes the files of the storage folder to the browser's storage.
void flushStorage();

// Replaces the game by a line saying that it has ended, with its status and a way to start again.
void showProgramEnd(int status);

}  // namespace web
