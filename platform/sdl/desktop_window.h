// The game's one window: opening it, showing the picture in it, full screen and the cursor.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sdl/picture_view.h"

namespace sdl {

// Opens the window "Trizelle" at the largest whole multiple of 640x480 that fits the desktop.
// False when there is no display or the window cannot be made.
bool openWindow();
void closeWindow();
bool windowOpen();

// Paints the picture scaled into the window and hands it to the display.
void presentPicture(const std::uint8_t* picture);
void toggleFullScreen();
// Where the picture lies in the window as it is now.
PictureView currentView();
void showSystemCursor(bool shown);
void setWindowTitle(std::string_view title);
// The file descriptor of the X display connection, to wait on; -1 on other desktops.
int displayConnection();

}  // namespace sdl
