// A private X server for one test (Xvfb, with openbox when asked) and the X requests the tests make.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

using namespace std::chrono_literals;

// Generous, for loaded machines: every wait ends as soon as its condition holds.
constexpr std::chrono::milliseconds Patience = 90s;

// Checks `condition` every few milliseconds until it holds or `patience` has passed.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience = Patience);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

class XDisplay {
public:
    XDisplay(int width, int height, bool windowManager);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return name_; }

    // xdotool with these arguments on this display; true when it succeeded.
    bool xdotool(const std::string& arguments) const;

    // The viewable top-level window with that title, once it is there.
    std::optional<Window> findWindow(const std::string& title);
    // Where the window's inside lies on the screen, as it is now.
    Rect geometry(Window window);
    // The screen's pixels of a rectangle, row after row, as the X server holds them.
    std::vector<Rgb> capture(const Rect& area);
    // What a desktop sends when the window's close button is clicked.
    void requestClose(Window window);
    // What a task bar sends to the window manager to close a window; the manager then asks the window.
    void askWindowManagerToClose(Window window);

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
    Display* connection_ = nullptr;
};

}  // namespace desktop_test
