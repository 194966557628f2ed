// The real game in its window on a private X server, played with real X input events.
#pragma once

// gtest before Xlib, whose macros (None, Bool) would clash with it.
#include <gtest/gtest.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "picture.h"
#include "process.h"
#include "rules/board.h"
#include "screen/hole_square.h"
#include "tests/support/x_server.h"

namespace desktop_test {

class GameWindow {
public:
    // Starts the program and waits for its window "Trizelle"; opened() tells whether it came.
    GameWindow(XServer& display, Launch launch);

    bool opened() const { return window_ != 0; }
    Process& process() { return *process_; }
    Window window() const { return window_; }
    // The window's inside on the screen, as it is now.
    Rect inside();

    // A person's click on picture pixel (x, y), wherever the picture lies in the window now: a pause
    // first, so that the game has finished its pacing pause, then press, hold, release. X button 3 is
    // the right button.
    void click(int x, int y, int xButton = 1);
    // The same pause, then a press and its release sent back to back, as a touchpad tap or a fast
    // finger makes them: `pressAndRelease` is what xdotool does at the point ("click 1").
    void tap(int x, int y, const std::string& pressAndRelease);
    // The same on the middle of a hole's square.
    void clickHole(const Hole& hole, int xButton = 1) { click(holeMiddle(hole).x, holeMiddle(hole).y, xButton); }
    void tapHole(const Hole& hole, const std::string& pressAndRelease) {
        tap(holeMiddle(hole).x, holeMiddle(hole).y, pressAndRelease);
    }
    // Real key events: text as typed on a keyboard, or one key by its X name (BackSpace, Down, alt+Return).
    void type(const std::string& utf8);
    void key(const std::string& name);
    // Makes the window the one that takes the keys, as a click on its title bar does, and waits for it.
    bool focus();
    // From the menu, a new game of two people named `first` and `second`, started from its summary.
    void startTwoPlayerGame(const std::string& first, const std::string& second);

    Picture picture();
    // Waits until the window shows `expected`; the difference that remained otherwise.
    Difference waitForPicture(const Picture& expected, std::chrono::milliseconds patience = Patience);
    // The same wait, as an assertion that names the pixels still different when it gives up.
    testing::AssertionResult shows(const Picture& expected);

private:
    // Waits as a person does between clicks, then moves the pointer over picture pixel (x, y).
    std::string pointAfterAPause(int x, int y);

    XServer& display_;
    std::unique_ptr<Process> process_;
    Window window_ = 0;
};

// The game as built, started in `folder` with the display set and leak reports of the X libraries off.
Launch gameLaunch(const XServer& display, const std::string& folder, const std::vector<std::string>& arguments = {});

}  // namespace desktop_test
