// Real input goes through xdotool, so the events reach the game as any desktop's would.
#include "game_window.h"

#include <cstdio>
#include <thread>

namespace desktop_test {

namespace {

// Longer than the game's pacing pause at its default pace (300 ms), as between a person's clicks.
constexpr auto PersonPause = 1000ms;

}  // namespace

// The arguments follow the program's path in the command. The result is a plain value that callers
// may change before they start it: the install tests swap the command for the installed launcher
// and push further variables.
Launch gameLaunch(const XServer& display, const std::string& folder, const std::vector<std::string>& arguments) {
    Launch launch;
    launch.command = {TRIZELLE_GAME};
    launch.command.insert(launch.command.end(), arguments.begin(), arguments.end());
    launch.folder = folder;
    // SDL and the X libraries keep some allocations to the end of the program on purpose.
    launch.environment = {"DISPLAY=" + display.display(), "ASAN_OPTIONS=detect_leaks=0"};
    // An inherited value such as "dummy" would make SDL use a driver that opens no X window, and
    // the search for "Trizelle" would find nothing.
    launch.unset = {"SDL_VIDEODRIVER"};
    return launch;
}

// A window that never comes is reported on stderr but not thrown, and window_ stays 0. Tests must
// therefore assert opened() before they send input or ask for a picture.
GameWindow::GameWindow(XServer& display, Launch launch) : display_(display) {
    process_ = std::make_unique<Process>(launch);
    if (const std::optional<Window> found = display_.findWindow("Trizelle")) {
        window_ = *found;
    } else {
        std::fprintf(stderr, "no window; the game is %s\n",
                     process_->running() ? "running" : ("ended with " + std::to_string(*process_->exitStatus())).c_str());
        display_.xdotool("search --name Trizelle getwindowgeometry >&2");
    }
}

Rect GameWindow::inside() { return display_.geometry(window_); }

// Only builds the xdotool words for the move; the pointer goes there when the caller runs them
// together with its button actions. The geometry is read after the pause, so a window that moved
// or changed size meanwhile is still hit.
std::string GameWindow::pointAfterAPause(int x, int y) {
    std::this_thread::sleep_for(PersonPause);
    const Rect window = inside();
    const Rect area = pictureArea(window.width, window.height);
    const int screenX = window.x + windowColumn(area, x);
    const int screenY = window.y + windowRow(area, y);
    return "mousemove --sync " + std::to_string(screenX) + " " + std::to_string(screenY);
}

// Move, press, hold of 0.12 s and release are one chain in a single xdotool run.
void GameWindow::click(int x, int y, int xButton) {
    const std::string button = std::to_string(xButton);
    display_.xdotool(pointAfterAPause(x, y) + " mousedown " + button + " sleep 0.12 mouseup " + button);
}

void GameWindow::tap(int x, int y, const std::string& pressAndRelease) {
    display_.xdotool(pointAfterAPause(x, y) + " " + pressAndRelease);
}

void GameWindow::type(const std::string& utf8) { display_.xdotool("type --delay 60 '" + utf8 + "'"); }

void GameWindow::key(const std::string& name) { display_.xdotool("key --delay 60 " + name); }

bool GameWindow::focus() { return display_.xdotool("windowactivate --sync " + std::to_string(window_)); }

// No picture is checked between the steps, so they rely on the pause that begins each click.
// "Down" goes from the first name to the second; the two clicks on the same spot leave the player
// setup and then its summary.
void GameWindow::startTwoPlayerGame(const std::string& first, const std::string& second) {
    click(70, 11);
    type(first);
    key("Down");
    type(second);
    click(315, 347);
    click(315, 347);
}

Picture GameWindow::picture() { return pictureInWindow(display_, inside()); }

// Each try takes a new picture and overwrites `last`, so what is returned after a timeout belongs
// to the latest picture, not the first.
Difference GameWindow::waitForPicture(const Picture& expected, std::chrono::milliseconds patience) {
    Difference last;
    eventually(
        [&] {
            last = compare(picture(), expected);
            return last.count == 0;
        },
        patience);
    return last;
}

testing::AssertionResult GameWindow::shows(const Picture& expected) {
    const Difference left = waitForPicture(expected);
    if (left.count == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << left.count << " pixels differ, first " << left.firstOnes;
}

}  // namespace desktop_test
