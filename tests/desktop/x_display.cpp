// Xvfb on a display number it chooses itself, openbox on it, and plain Xlib for windows and pixels.
#include "x_display.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace desktop_test {

namespace {

// Runs a private X server for a test and talks to it over one Xlib connection, while keys and
// clicks go through the separate xdotool program. The constructor starts Xvfb, learns its display
// number through a pipe, connects, adjusts the keyboard and, when asked, waits for openbox to
// frame windows; the other calls rely on all of that being done. X errors are swallowed because a
// window may vanish between being listed and being queried, and Xlib's default handler would end
// the whole test program. Failures show in the return values instead.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Returns the child's pid to the parent, or -1 when fork fails, which stopProgram ignores. An
// empty `display` leaves DISPLAY as inherited, and a `keepFd` of -1 keeps no descriptor beyond the
// standard three.
pid_t startQuietly(const std::vector<std::string>& command, const std::string& display, int keepFd) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // In a process group of its own the child does not get signals meant for the test's group,
    // such as Ctrl+C in a terminal, so the server is not cut off under a test that is still
    // cleaning up.
    setpgid(0, 0);
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Without this the child would hold the test's descriptors open, among them the read end of
    // the display-number pipe.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd) {
            close(fd);
        }
    }
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the test program, which must not run or be written twice.
    _exit(127);
}

// Asks politely, waits up to 10 seconds, then kills; either way waitpid reaps the child. Setting
// the pid to -1 makes a second call harmless and marks the slot free for the constructor's retry
// loop. The guard matters: kill with -1 would signal every process the user may signal.
void stopProgram(pid_t& pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10s)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

std::string titleOf(Display* connection, Window window) {
    XTextProperty property{};
    if (XGetWMName(connection, window, &property) == 0 || property.value == nullptr) {
        return {};
    }
    std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Depth first, because a window manager puts the game's window inside a frame, so it need not be a
// direct child of the root. A window that is not viewable is skipped with its children, which
// cannot be viewable either.
std::optional<Window> search(Display* connection, Window parent, const std::string& title) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection, parent, &root, &parentOut, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(connection, children[i], &attributes) == 0 || attributes.map_state != IsViewable) {
            continue;
        }
        if (titleOf(connection, children[i]) == title) {
            found = children[i];
        } else {
            found = search(connection, children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Scales one colour field to 0..255. With mask 0xff00, pixel 0x123456 gives shift 8, maximum 255
// and result 0x34; with the five-bit mask 0xf800 the maximum is 31, and a full field still gives
// 255. An empty mask gives 0.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask != 0 && ((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    return maximum == 0 ? 0 : static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / maximum);
}

// A manager that follows the desktop conventions sets this property on the root window. When it is
// absent `items` stays 0; its value is not looked at.
bool windowManagerRunning(Display* connection) {
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False, AnyPropertyType, &type,
                       &format, &items, &after, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return items > 0;
}

// The accented letters the tests type get keys of their own, as on a French keyboard. Otherwise
// xdotool maps a spare key only while it types the letter, and a game that looks the key up a
// little later on a loaded machine finds no letter there.
void giveAccentedLettersTheirKeys(Display* connection) {
    int lowest = 0;
    int highest = 0;
    XDisplayKeycodes(connection, &lowest, &highest);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(connection, static_cast<KeyCode>(lowest), highest - lowest + 1, &perKey);
    if (map == nullptr) {
        return;
    }
    std::vector<KeySym> letters{XK_eacute, XK_agrave};
    // Only keys without any symbol are taken, so no working key is lost; when too few are free,
    // the remaining letters simply get none.
    for (int code = highest; code >= lowest && !letters.empty(); --code) {
        const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - lowest) * perKey;
        if (std::all_of(symbols, symbols + perKey, [](KeySym symbol) { return symbol == NoSymbol; })) {
            KeySym symbol = letters.back();
            letters.pop_back();
            XChangeKeyboardMapping(connection, code, 1, &symbol, 1);
        }
    }
    XFree(map);
    XSync(connection, False);
}

// The window manager is ready once it takes a window in its frame; the property it sets first
// comes before it handles windows, and a game window that arrives in between may stay unshown.
bool windowManagerFrames(Display* connection) {
    const Window probe = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(connection, probe);
    XSync(connection, False);
    const bool framed = eventually(
        [&] {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(connection, probe, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // An unframed window is a direct child of the root, so a different parent shows that the
        // manager has taken the probe in.
        return parent != root;
        },
        15s);
    // The probe goes in either case, so that it cannot cover part of a later capture.
    XDestroyWindow(connection, probe);
    XSync(connection, False);
    return framed;
}

}  // namespace

// The condition is tested before the clock, so it is tried at least once even with no patience. A
// condition that blocks can overrun the limit, as time is only looked at between tries.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(25ms);
    }
}

XDisplay::XDisplay(int width, int height, bool windowManager) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe");
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = startQuietly({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten",
                            "tcp", "-noreset"},
                           "", pipeFds[1]);
    // The parent's copy of the write end must go, or a server that dies early would never produce
    // end of file and the loop below would wait out its full patience.
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd reading{pipeFds[0], POLLIN, 0};
    // Reads one byte at a time up to the newline, with the patience starting afresh for each byte:
    // "12\n" gives the name ":12".
    while (poll(&reading, 1, static_cast<int>(Patience.count())) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        // A constructor that throws gets no destructor call, so each failure after the start must
        // stop the server by hand.
        stopProgram(server_);
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
    connection_ = XOpenDisplay(name_.c_str());
    if (connection_ == nullptr) {
        stopProgram(server_);
        throw std::runtime_error("cannot reach the X server " + name_);
    }
    XSetErrorHandler(ignoreXErrors);
    giveAccentedLettersTheirKeys(connection_);
    if (windowManager) {
        // On a loaded machine openbox now and then comes up without ever taking windows in; it is
        // then started again. The game is started only once the window manager frames windows.
        for (int attempt = 0; attempt < 4 && windowManager_ < 0; ++attempt) {
            // A pid that is still set ends the loop. On failure stopProgram puts it back to -1,
            // which allows the next attempt and, after the fourth, leads to the exception below.
            windowManager_ = startQuietly({"openbox"}, name_, -1);
            if (!eventually([&] { return windowManagerRunning(connection_); }, 20s) ||
                !windowManagerFrames(connection_)) {
                stopProgram(windowManager_);
            }
        }
        if (windowManager_ < 0) {
            XCloseDisplay(connection_);
            connection_ = nullptr;
            stopProgram(server_);
            throw std::runtime_error("openbox does not take windows in");
        }
    }
}

XDisplay::~XDisplay() {
    // Closed while the server still runs, because Xlib ends the program when it finds its
    // connection broken.
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
    }
    stopProgram(windowManager_);
    stopProgram(server_);
}

bool XDisplay::xdotool(const std::string& arguments) const {
    // The line goes through the shell, so callers must quote special characters themselves. The
    // UTF-8 locale lets xdotool read "é" as one letter rather than two bytes.
    const std::string line = "DISPLAY=" + name_ + " LC_ALL=C.UTF-8 xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

std::optional<Window> XDisplay::findWindow(const std::string& title) {
    std::optional<Window> found;
    // The result can be dropped, as an empty `found` already says that time ran out.
    eventually([&] {
        found = search(connection_, DefaultRootWindow(connection_), title);
        return found.has_value();
    });
    return found;
}

// A window that is gone gives a rectangle of zeros. The attributes hold a position relative to the
// parent, which may be a frame, so the window's own corner is translated to root coordinates
// instead.
Rect XDisplay::geometry(Window window) {
    XWindowAttributes attributes{};
    Rect rect;
    if (XGetWindowAttributes(connection_, window, &attributes) == 0) {
        return rect;
    }
    rect.width = attributes.width;
    rect.height = attributes.height;
    Window child = 0;
    XTranslateCoordinates(connection_, window, DefaultRootWindow(connection_), 0, 0, &rect.x, &rect.y, &child);
    return rect;
}

std::vector<Rgb> XDisplay::capture(const Rect& area) {
    std::vector<Rgb> pixels;
    // Taken from the root window, so whatever covers the game is in the picture too. An area
    // reaching outside the screen makes the request fail, and the caller gets no pixels.
    XImage* image = XGetImage(connection_, DefaultRootWindow(connection_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                              ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    const Visual* visual = DefaultVisual(connection_, DefaultScreen(connection_));
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                              channel(pixel, visual->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

void XDisplay::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, so no window
    // manager is needed.
    XSendEvent(connection_, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without a flush it could sit in the buffer while the
    // test waits for the window to close.
    XFlush(connection_);
}

}  // namespace desktop_test

namespace desktop_test {

void XDisplay::askWindowManagerToClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager or task bar
    // Sent to the root with the masks a window manager listens for there; the window to close is
    // named inside the event. Without a manager nothing acts on it.
    XSendEvent(connection_, DefaultRootWindow(connection_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(connection_);
}

}  // namespace desktop_test
