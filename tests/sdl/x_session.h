// A private X server for one test, the fixture program on it, and the few X requests tests need.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace xtest {

using namespace std::chrono_literals;

// Generous: the tests run on loaded machines; a wait ends as soon as its condition holds.
constexpr std::chrono::milliseconds Patience = 60s;

// Checks `condition` every few milliseconds until it holds or `patience` has passed.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience = Patience);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Xvfb on a free display number, with openbox as window manager when asked.
class XServer {
public:
    XServer(int width, int height, bool windowManager = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }
    // Runs a command (xdotool ...) with DISPLAY set to this server; true when it succeeded.
    bool run(const std::string& command) const;

    // The visible top-level window with that title, waiting for it to appear.
    std::optional<Window> findWindow(const std::string& title);
    // Where the window's inside lies on the screen.
    Rect geometry(Window window);
    // The screen's pixels of a rectangle, row after row.
    std::vector<Rgb> capture(const Rect& area);
    // What the window's close button sends: WM_DELETE_WINDOW.
    void requestClose(Window window);
    // Whether the pointer's cursor shows any pixel.
    bool cursorVisible();

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    Display* connection_ = nullptr;
};

// The fixture program, in its own process group, its standard output collected line by line.
class Fixture {
public:
    Fixture(const XServer& server, const std::vector<std::string>& arguments);
    Fixture(const std::string& display, const std::vector<std::string>& arguments);
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for a line equal to `line` after the lines already matched; true when it came.
    bool expectLine(const std::string& line, std::chrono::milliseconds patience = Patience);
    // Every line so far.
    const std::vector<std::string>& lines();
    // Waits for the program to end; its exit status, or nothing if it did not end in time.
    std::optional<int> exitStatus(std::chrono::milliseconds patience = Patience);

private:
    void start(const std::string& display, const std::vector<std::string>& arguments);
    void readAvailable();

    pid_t pid_ = -1;
    int output_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
    std::size_t matched_ = 0;
    std::optional<int> status_;
};

}  // namespace xtest
