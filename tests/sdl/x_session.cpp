// Starting and stopping the X server, the window manager and the fixture, and reading the screen.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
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

// Starts Xvfb, openbox and the fixture as child processes and looks at the screen through an Xlib
// connection of its own. The server reports its display number through a pipe; that number goes
// into the environment of the programs started afterwards, so the server must be up first. Fixture
// output comes back through a second pipe, is cut into lines and matched in order. Waiting for
// windows, lines and process ends goes through one polling helper. X errors are swallowed because
// Xlib's default handler would end the test process, for instance when a window vanishes between
// two requests.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Returns the child's pid, or -1 when fork fails; the caller has to reap it. A command that cannot
// be executed shows up only as exit status 127.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            int outputFd, int keepFd) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // A process group of its own lets the Fixture destructor kill the program together with its
    // children.
    setpgid(0, 0);
    // Nothing outlives a test that is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // putenv keeps the pointer it is given, so each setting is copied; exec then discards the
    // copies.
    for (const std::string& setting : environment) {
        putenv(strdup(setting.c_str()));
    }
    if (outputFd >= 0) {
        dup2(outputFd, STDOUT_FILENO);
    } else {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    // Inherited pipe ends would keep a reader from seeing end of file. keepFd stays open under its
    // own number because Xvfb is told that number on its command line.
    for (int fd = 3; fd < 256; ++fd) {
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
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    _exit(127);
}

// Signals, polls for up to ten seconds, then kills and reaps. The pid becomes -1, so a second call
// does nothing; the guard matters because kill treats zero and negative pids as groups of
// processes.
void stop(pid_t& pid, int signal) {
    if (pid <= 0) {
        return;
    }
    kill(pid, signal);
    int status = 0;
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10s)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

std::string windowTitle(Display* connection, Window window) {
    XTextProperty property{};
    if (XGetWMName(connection, window, &property) == 0 || property.value == nullptr) {
        return {};
    }
    std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Depth first, since a window manager puts a program's window inside a frame of its own. A window
// that is not viewable is skipped with everything below it.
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
        // The window may have gone since the tree was read; the call then returns 0 and the search
        // moves on.
        if (XGetWindowAttributes(connection, children[i], &attributes) == 0 || attributes.map_state != IsViewable) {
            continue;
        }
        if (windowTitle(connection, children[i]) == title) {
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

// Scales one colour channel to 0..255. With mask 0xF800 the shift is 11 and the maximum 31, so a
// raw 16 becomes 16 * 255 / 31 = 131. A zero mask has no lowest set bit to find and would divide
// by zero.
int channelValue(unsigned long pixel, unsigned long mask) {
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

// Puts the accented letters on keys of their own, as a French keyboard has them. Otherwise xdotool
// maps a spare key for each character just while typing it, and a client that looks the key up
// late (a loaded machine) finds the mapping gone and no character.
void addAccentedKeys(Display* connection) {
    int lowest = 0;
    int highest = 0;
    XDisplayKeycodes(connection, &lowest, &highest);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(connection, static_cast<KeyCode>(lowest), highest - lowest + 1, &perKey);
    std::vector<KeySym> wanted{XK_eacute, XK_agrave, XK_EuroSign};
    // Only keycodes without a symbol in any column are taken, from the top down, so existing keys
    // keep their meaning. If fewer than three are free, the remaining letters get no key.
    for (int code = highest; code >= lowest && !wanted.empty(); --code) {
        const KeySym* syms = map + static_cast<std::ptrdiff_t>(code - lowest) * perKey;
        if (std::all_of(syms, syms + perKey, [](KeySym sym) { return sym == NoSymbol; })) {
            KeySym sym = wanted.back();
            wanted.pop_back();
            XChangeKeyboardMapping(connection, code, 1, &sym, 1);
        }
    }
    XFree(map);
    // Waits until the server has handled the changes, so programs started later find the new keys.
    XSync(connection, False);
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with no patience. It
// runs again and again, so it must bear repetition; a slow one can overrun the limit.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// Xvfb picks a free display itself and writes its number and a newline to the -displayfd
// descriptor, so parallel tests need not agree on numbers.
XServer::XServer(int width, int height, bool windowManager) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe");
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                    {}, -1, pipeFds[1]);
    // With the parent's write end closed, a server that dies early gives end of file at once
    // instead of a full minute's wait.
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd waiting{pipeFds[0], POLLIN, 0};
    while (poll(&waiting, 1, 60'000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    // Empty after a timeout or an early death. A constructor that throws gets no destructor call,
    // so the server is stopped here.
    if (number.empty()) {
        stop(server_, SIGTERM);
        throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + number;
    connection_ = XOpenDisplay(display_.c_str());
    if (connection_ == nullptr) {
        stop(server_, SIGTERM);
        throw std::runtime_error("cannot connect to " + display_);
    }
    XSetErrorHandler(ignoreXErrors);
    addAccentedKeys(connection_);
    if (windowManager) {
        windowManager_ = spawn({"openbox"}, {"DISPLAY=" + display_}, -1, -1);
        // A started process is not yet a working window manager. This root window property is set
        // by managers following the common desktop conventions, so its presence means windows will
        // be managed.
        const Atom check = XInternAtom(connection_, "_NET_SUPPORTING_WM_CHECK", False);
        const bool running = eventually([&] {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(connection_, DefaultRootWindow(connection_), check, 0, 1, False, AnyPropertyType,
                               &type, &format, &items, &after, &data);
            if (data != nullptr) {
                XFree(data);
            }
            return items > 0;
        });
        if (!running) {
            throw std::runtime_error("openbox did not start");
        }
    }
}

// The connection goes first: Xlib ends the whole process when it finds its server gone.
XServer::~XServer() {
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
    }
    stop(windowManager_, SIGTERM);
    stop(server_, SIGTERM);
}

// The shell applies the DISPLAY setting to the first simple command alone; after && or ; it is no
// longer in force.
bool XServer::run(const std::string& command) const {
    const std::string line = "DISPLAY=" + display_ + " " + command;
    return std::system(line.c_str()) == 0;
}

std::optional<Window> XServer::findWindow(const std::string& title) {
    std::optional<Window> found;
    eventually([&] {
        found = search(connection_, DefaultRootWindow(connection_), title);
        return found.has_value();
    });
    return found;
}

Rect XServer::geometry(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(connection_, window, &attributes);
    Rect rect;
    rect.width = attributes.width;
    rect.height = attributes.height;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be the manager's frame, so
    // the inner corner (0, 0) is translated to root coordinates.
    XTranslateCoordinates(connection_, window, DefaultRootWindow(connection_), 0, 0, &rect.x, &rect.y, &child);
    return rect;
}

// Reads the root window, so whatever covers the area is captured too. Pixel (x, y) is at y * width
// + x. An area reaching off the screen makes the request fail and gives an empty vector.
std::vector<Rgb> XServer::capture(const Rect& area) {
    std::vector<Rgb> pixels;
    XImage* image = XGetImage(connection_, DefaultRootWindow(connection_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    const Visual* visual = DefaultVisual(connection_, DefaultScreen(connection_));
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channelValue(pixel, visual->red_mask), channelValue(pixel, visual->green_mask),
                              channelValue(pixel, visual->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

void XServer::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window. No reply is
    // awaited, so the flush is what gets it out.
    XSendEvent(connection_, window, False, NoEventMask, &event);
    XFlush(connection_);
}

bool XServer::cursorVisible() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(connection_);
    if (cursor == nullptr) {
        return false;
    }
    bool visible = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        // The top byte of the 32-bit pixel is alpha; a cursor whose pixels are all transparent
        // counts as hidden.
        if ((cursor->pixels[i] >> 24) != 0) {
            visible = true;
        }
    }
    XFree(cursor);
    return visible;
}

Fixture::Fixture(const XServer& server, const std::vector<std::string>& arguments) {
    start(server.display(), arguments);
}

Fixture::Fixture(const std::string& display, const std::vector<std::string>& arguments) { start(display, arguments); }

void Fixture::start(const std::string& display, const std::vector<std::string>& arguments) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe");
    }
    std::vector<std::string> command{SDL_FIXTURE_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // SDL and the X libraries keep some allocations to the end; the leak report would only show those.
    pid_ = spawn(command, {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0"}, pipeFds[1], -1);
    close(pipeFds[1]);
    output_ = pipeFds[0];
    // Reads must return at once when nothing is waiting, or the polling in expectLine would block
    // past its patience.
    fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
}

Fixture::~Fixture() {
    // A known status means the child is already reaped and its pid may belong to another process.
    // The negative pid addresses the whole group.
    if (!status_ && pid_ > 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) {
        close(output_);
    }
}

void Fixture::readAvailable() {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(output_, buffer, sizeof buffer);
        // Zero is end of file and -1 mostly means nothing is waiting; both end this round. An
        // unfinished line stays in partial_: "mouse 1" followed by " 2 0\n" yields one line.
        if (count <= 0) {
            return;
        }
        partial_.append(buffer, static_cast<std::size_t>(count));
        std::size_t end = 0;
        while ((end = partial_.find('\n')) != std::string::npos) {
            lines_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
}

bool Fixture::expectLine(const std::string& line, std::chrono::milliseconds patience) {
    return eventually(
        [&] {
            readAvailable();
            const auto from = lines_.begin() + static_cast<std::ptrdiff_t>(matched_);
            const auto found = std::find(from, lines_.end(), line);
            if (found == lines_.end()) {
                return false;
            }
            // Lines skipped on the way are used up as well: after a, b, c, matching b leaves only
            // c, and a later wait for a needs a new one. A failed wait leaves the position alone.
            matched_ = static_cast<std::size_t>(found - lines_.begin()) + 1;
            return true;
        },
        patience);
}

const std::vector<std::string>& Fixture::lines() {
    readAvailable();
    return lines_;
}

std::optional<int> Fixture::exitStatus(std::chrono::milliseconds patience) {
    if (status_) {
        return status_;
    }
    int status = 0;
    if (eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, patience)) {
        readAvailable();
        // Death by a signal is reported as shells do, so SIGKILL (9) gives 137. The result is kept
        // because a reaped child cannot be waited for again.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

}  // namespace xtest
