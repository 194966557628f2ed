// Xvfb on a free display number, openbox on it when asked, and plain Xlib for windows and pixels.
#include "tests/support/x_server.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace xtest {

namespace {

// Starts a virtual X server as a child process, optionally a window manager on it, and keeps one
// Xlib connection for finding windows, reading pixels and sending close messages. The constructor
// sets the order: the server reports its display number through a pipe, the connection opens, the
// error handler goes in, spare keys get letters, and the window manager comes last because its
// checks use that connection. Waits go through one polling helper, which retries a condition until
// a deadline. The handler here drops X errors, since a window may vanish between two requests and
// Xlib's default handler would end the test process; callers look at return values instead.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string titleOf(Display* connection, Window window) {
    // Xlib allocates the text and the caller frees it, so the bytes are copied out by length
    // first. A window without a name gives an empty title.
    XTextProperty property{};
    if (XGetWMName(connection, window, &property) == 0 || property.value == nullptr) {
        return {};
    }
    std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Walks the window tree depth first and stops at the first match. The recursion matters under a
// window manager, where a program's window is a child of its frame and no longer of the root.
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
        // A window destroyed since the tree was listed fails here and is passed over. An unmapped
        // window is skipped together with its whole subtree, as nothing below it can be viewable.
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

// Scales one colour channel to 0..255 whatever its width in the pixel. With mask 0xF800 the shift
// is 11 and the maximum 31, so a field of 31 gives 255 and a field of 16 gives 16 * 255 / 31 =
// 131.
int channel(unsigned long pixel, unsigned long mask) {
    // Without this the loop below would find no set bit to stop at, and the division would be by
    // zero.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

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
    // The count stays 0 while the root window lacks the property, so its mere presence is the
    // answer; the window it names is not looked at.
    return items > 0;
}

// The window manager is ready once it takes a window in its frame; the property it sets first
// comes before it handles windows, and a game window that arrives in between may stay unshown.
bool windowManagerFrames(Display* connection) {
    // A throwaway window tests the framing: it starts as a child of the root, and a parent other
    // than the root shows that the window manager has wrapped it.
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
            return parent != root;
        },
        15s);
    // The probe goes away on failure too, and the sync makes the server handle that before any
    // later search of the tree.
    XDestroyWindow(connection, probe);
    XSync(connection, False);
    return framed;
}

// The accented letters the tests type get keys of their own, as on a French keyboard. Otherwise
// xdotool maps a spare key only while it types the letter, and a program that looks the key up a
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
    std::vector<KeySym> letters{XK_eacute, XK_agrave, XK_EuroSign};
    // Goes from the highest keycode down and takes letters from the back of the list, so the euro
    // sign gets the highest free key, then à, then é. With fewer than three free keys the
    // remaining letters simply get none.
    for (int code = highest; code >= lowest && !letters.empty(); --code) {
        // The map is one flat array with perKey symbols for each keycode, starting at the lowest.
        // With lowest 8 and perKey 7, keycode 10 starts at index 14.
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

}  // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (condition()) {
            return true;
        }
        // The deadline is tested after the condition, so the condition runs at least once, and
        // once more after each sleep, even when patience runs out meanwhile.
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

pid_t startProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                   int outputFd, int keepFd, const std::string& folder) {
    const pid_t pid = fork();
    // The parent leaves here, also with -1 when the fork failed, a value stopProgram ignores.
    // Everything below runs in the child, which must end in execvp or _exit and never return into
    // the test.
    if (pid != 0) {
        return pid;
    }
    setpgid(0, 0);
    // Nothing outlives a test that is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (const std::string& setting : environment) {
        // putenv keeps the pointer it is given, so each setting needs a copy that stays alive
        // until the exec.
        putenv(strdup(setting.c_str()));
    }
    // Comes before the exec, so a command given as a relative path with a slash is resolved from
    // this folder. _exit skips the exit handlers and buffered output the child inherited from the
    // test.
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        _exit(126);
    }
    if (outputFd >= 0) {
        // Standard input and standard error stay the caller's in this case.
        dup2(outputFd, STDOUT_FILENO);
    } else {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    // Runs after the redirections, so the originals of the duplicated descriptors can go. keepFd
    // stays open under the same number, which lets the caller name it in the command line, as the
    // Xvfb start does.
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
    // Reached when execvp fails, since on success it does not return; 127 is the shell's status
    // for a command not found.
    _exit(127);
}

void stopProgram(pid_t& pid) {
    // kill gives 0 and -1 a wider meaning, the caller's process group and every process it may
    // signal, so they must not get through. It also makes a second stop harmless.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    // waitpid returns 0 while the program still runs and its pid once it has ended, which also
    // reaps it so that no zombie is left.
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10s)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

XServer::XServer(int width, int height, bool windowManager) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe");
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb picks a free display itself and writes its number to the descriptor named here, so the
    // pipe's write end must survive the exec under that number.
    server_ = startProgram({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten",
                            "tcp", "-noreset"},
                           {}, -1, pipeFds[1]);
    // Leaves Xvfb as the holder of the write end. If it dies early, the read below meets end of
    // file at once instead of waiting out the full patience.
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd reading{pipeFds[0], POLLIN, 0};
    // Reads byte by byte up to the newline: "5" and a newline make display ":5". A timeout, an end
    // of file or an error also ends the loop.
    while (poll(&reading, 1, static_cast<int>(Patience.count())) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        // The destructor does not run for a constructor that throws, so each failure path stops
        // what has been started so far.
        stopProgram(server_);
        throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + number;
    connection_ = XOpenDisplay(display_.c_str());
    if (connection_ == nullptr) {
        stopProgram(server_);
        throw std::runtime_error("cannot reach the X server " + display_);
    }
    XSetErrorHandler(ignoreXErrors);
    giveAccentedLettersTheirKeys(connection_);
    if (windowManager) {
        // On a loaded machine openbox now and then comes up without ever taking windows in; it is
        // then started again. Windows come only once the window manager frames them.
        for (int attempt = 0; attempt < 4 && windowManager_ < 0; ++attempt) {
            windowManager_ = startProgram({"openbox"}, {"DISPLAY=" + display_});
            if (!eventually([&] { return windowManagerRunning(connection_); }, 20s) ||
                !windowManagerFrames(connection_)) {
                // Sets the pid back to -1, which is what lets the loop try again and what the
                // check after it takes as failure.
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

XServer::~XServer() {
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
    }
    // The window manager is a client of the server, so it stops first. Without one the pid is -1
    // and nothing happens.
    stopProgram(windowManager_);
    stopProgram(server_);
}

bool XServer::run(const std::string& command) const {
    // xdotool reads the text it types in the locale's encoding: without a UTF-8 locale (a machine
    // with no LANG) it refuses every accented letter, so the tools get one whatever the machine has.
    const std::string line = "export DISPLAY=" + display_ + " LC_ALL=C.UTF-8; " + command;
    return std::system(line.c_str()) == 0;
}

bool XServer::xdotool(const std::string& arguments) const {
    // The arguments pass through the shell, so a caller has to quote text with spaces or shell
    // characters.
    return run("xdotool " + arguments + " >/dev/null 2>&1");
}

std::optional<Window> XServer::findWindow(const std::string& title) {
    std::optional<Window> found;
    // The result of the wait is not needed: found is still empty if time ran out.
    eventually([&] {
        found = windowNow(title);
        return found.has_value();
    });
    return found;
}

std::optional<Window> XServer::windowNow(const std::string& title) {
    return search(connection_, DefaultRootWindow(connection_), title);
}

Rect XServer::geometry(Window window) {
    XWindowAttributes attributes{};
    Rect rect;
    if (XGetWindowAttributes(connection_, window, &attributes) == 0) {
        return rect;
    }
    rect.width = attributes.width;
    rect.height = attributes.height;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to root coordinates instead. A window that is gone leaves a
    // rectangle of zeros.
    XTranslateCoordinates(connection_, window, DefaultRootWindow(connection_), 0, 0, &rect.x, &rect.y, &child);
    return rect;
}

std::vector<Rgb> XServer::capture(const Rect& area) {
    std::vector<Rgb> pixels;
    // Reads from the root window, so whatever covers the area is captured too. An area reaching
    // off the screen is an X error, which yields no image and thus an empty result.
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
            // The pixel at (x, y) of the area ends up at index y * width + x.
            pixels.push_back({channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                              channel(pixel, visual->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

void XServer::requestClose(Window window) {
    // With an empty event mask the server delivers the message to the client that created the
    // window, so this works without a window manager.
    sendMessage(window, window, "WM_PROTOCOLS", NoEventMask,
                {static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False)), CurrentTime});
}

void XServer::askWindowManagerToClose(Window window) {
    // Goes to the root window, where the substructure masks bring it to the window manager; the
    // window to close is named inside the message.
    sendMessage(DefaultRootWindow(connection_), window, "_NET_CLOSE_WINDOW",
                SubstructureRedirectMask | SubstructureNotifyMask,
                {CurrentTime, 2});  // from a pager or task bar
}

void XServer::sendMessage(Window to, Window about, const char* type, long mask, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = XInternAtom(connection_, type, False);
    event.xclient.format = 32;
    // The message has room for five longs, so data must not hold more; words not given stay 0.
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(connection_, to, False, mask, &event);
    // No reply is awaited, so without the flush the message could sit in Xlib's output buffer.
    XFlush(connection_);
}

bool XServer::cursorVisible() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(connection_);
    if (cursor == nullptr) {
        return false;
    }
    bool visible = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        // The top byte of a cursor pixel is its alpha, so a cursor made wholly of transparent
        // pixels counts as hidden.
        if ((cursor->pixels[i] >> 24) != 0) {
            visible = true;
        }
    }
    XFree(cursor);
    return visible;
}

}  // namespace xtest
