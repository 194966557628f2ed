// A private X server for one test or benchmark (Xvfb, with openbox when asked) and the X requests made of it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace xtest {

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
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Starts a program in a process group of its own that dies with the caller, in `folder` when one
// is given. The settings (NAME=VALUE) are added to the environment; standard output goes to
// `outputFd`, or everything to /dev/null when it is negative. Every other descriptor but `keepFd` is closed.
pid_t startProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                   int outputFd = -1, int keepFd = -1, const std::string& folder = {});
// Asks the program to end, kills it if it does not in a few seconds, and forgets it (pid becomes -1).
void stopProgram(pid_t& pid);

// Xvfb on a display number it chooses itself.
class XServer {
public:
    XServer(int width, int height, bool windowManager = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }
    pid_t serverPid() const { return server_; }
    // This side's own connection, for requests of a caller's own.
    Display* connection() const { return connection_; }

    // Runs a shell command with DISPLAY set to this server and a UTF-8 locale; true when it succeeded.
    bool run(const std::string& command) const;
    // xdotool with these arguments on this server, its output dropped; true when it succeeded.
    bool xdotool(const std::string& arguments) const;

    // The viewable top-level window with that title, waiting for it to appear.
    std::optional<Window> findWindow(const std::string& title);
    // The same, as it is now, without waiting.
    std::optional<Window> windowNow(const std::string& title);
    // Where the window's inside lies on the screen, as it is now.
    Rect geometry(Window window);
    // The screen's pixels of a rectangle, row after row, as the X server holds them.
    std::vector<Rgb> capture(const Rect& area);
    // What a desktop sends when the window's close button is clicked: WM_DELETE_WINDOW.
    void requestClose(Window window);
    // What a task bar sends to the window manager to close a window; the manager then asks the window.
    void askWindowManagerToClose(Window window);
    // Whether the pointer's cursor shows any pixel.
    bool cursorVisible();

private:
    // A client message of `type` about the window `about`, with its first data words, sent to `to`.
    void sendMessage(Window to, Window about, const char* type, long mask, std::initializer_list<long> data);

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    Display* connection_ = nullptr;
};

}  // namespace xtest
