// How light the real game is on the machine, under a private Xvfb: processor use while it waits at
// the main menu and for a click in a game, time from start to the first picture on the screen, and
// peak memory. Usage: desktop_bench GAME TEMPLATE; prints one "name value" line per figure.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int StartRuns = 7;
constexpr auto SettleTime = 2s;
constexpr auto MeasuredTime = 10s;

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

pid_t start(const std::vector<std::string>& command, const std::string& display, const std::string& folder,
            int keepFd) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    setsid();
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        _exit(126);
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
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
    _exit(127);
}

void stop(pid_t pid) {
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct Server {
    pid_t pid = -1;
    std::string name;
    Display* connection = nullptr;
};

Server startServer() {
    Server server;
    int fds[2];
    if (pipe(fds) != 0) {
        return server;
    }
    server.pid = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                       "", "", fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    pollfd reading{fds[0], POLLIN, 0};
    while (poll(&reading, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    server.name = ":" + number;
    server.connection = number.empty() ? nullptr : XOpenDisplay(server.name.c_str());
    XSetErrorHandler(ignoreXErrors);
    return server;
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

Window findWindow(Display* connection) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(connection, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
                titleOf(connection, children[i]) == "Trizelle") {
                found = children[i];
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

// Whether the window shows anything but black: the game's first picture has reached the screen.
bool showsPicture(Display* connection, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection, window, &attributes) == 0) {
        return false;
    }
    XImage* image = XGetImage(connection, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool lit = false;
    for (int y = 0; y < attributes.height && !lit; y += 2) {
        for (int x = 0; x < attributes.width && !lit; x += 2) {
            lit = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        }
    }
    XDestroyImage(image);
    return lit;
}

// Processor time of every thread of the program, in nanoseconds, from the scheduler's own account
// (finer than the 10 ms ticks of /proc/<pid>/stat); the ticks are the fallback.
double processorSeconds(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid);
    double total = 0;
    bool found = false;
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream in(base + "/task/" + entry->d_name + "/schedstat");
            long long onCpu = 0;
            if (in >> onCpu) {
                total += static_cast<double>(onCpu) / 1e9;
                found = true;
            }
        }
        closedir(tasks);
    }
    if (found) {
        return total;
    }
    std::ifstream in(base + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long ticks = 0;
    // After the name: the state is field 3; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14 || number == 15) ticks += std::atoll(field.c_str());
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double percentOfCore(pid_t pid) {
    const double before = processorSeconds(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(MeasuredTime);
    const double after = processorSeconds(pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    return 100.0 * (after - before) / seconds;
}

long statusKilobytes(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::atol(line.c_str() + key.size() + 1);
        }
    }
    return -1;
}

void click(const Server& server, Window window, int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(server.connection, window, DefaultRootWindow(server.connection), x, y, &rootX, &rootY, &child);
    std::this_thread::sleep_for(1s);
    const std::string line = "DISPLAY=" + server.name + " xdotool mousemove --sync " + std::to_string(rootX) + " " +
                             std::to_string(rootY) + " mousedown 1 sleep 0.12 mouseup 1";
    if (std::system(line.c_str()) != 0) {
        std::fprintf(stderr, "xdotool failed\n");
    }
}

std::string makeFolder(const std::string& templatePath) {
    char pattern[] = "/tmp/trizelle-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    std::ifstream in(templatePath, std::ios::binary);
    std::ofstream out(folder + "/trizel2.ind", std::ios::binary);
    out << in.rdbuf();
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: desktop_bench GAME TEMPLATE\n");
        return 2;
    }
    // The game starts in a folder of its own, so its path must not be relative to this one.
    char* absolute = realpath(argv[1], nullptr);
    if (absolute == nullptr) {
        std::fprintf(stderr, "desktop_bench: no game at %s\n", argv[1]);
        return 2;
    }
    const std::string game = absolute;
    std::free(absolute);
    const std::string folder = makeFolder(argv[2]);
    Server server = startServer();
    if (server.connection == nullptr) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }

    // Start-up, several times: the first run also pays for loading the libraries from the disk.
    std::vector<double> firstPicture;
    for (int run = 0; run < StartRuns; ++run) {
        const auto from = Clock::now();
        const pid_t pid = start({game}, server.name, folder, -1);
        Window window = 0;
        const auto limit = from + 30s;
        while (Clock::now() < limit) {
            if (window == 0) {
                window = findWindow(server.connection);
            }
            if (window != 0 && showsPicture(server.connection, window)) {
                firstPicture.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
        stop(pid);
    }
    std::sort(firstPicture.begin(), firstPicture.end());

    // One long run: idle at the main menu, then idle waiting for a click in a new game.
    const pid_t pid = start({game}, server.name, folder, -1);
    Window window = 0;
    for (const auto limit = Clock::now() + 30s; window == 0 && Clock::now() < limit;) {
        window = findWindow(server.connection);
        std::this_thread::sleep_for(10ms);
    }
    if (window == 0) {
        std::fprintf(stderr, "the game opened no window\n");
        stop(pid);
        kill(server.pid, SIGTERM);
        return 1;
    }
    std::this_thread::sleep_for(SettleTime);
    const double menuIdle = percentOfCore(pid);
    click(server, window, 70, 11);     // "Nouvelle partie"
    click(server, window, 315, 347);   // players confirmed
    click(server, window, 315, 347);   // branch summary closed: the game waits for a click
    std::this_thread::sleep_for(SettleTime);
    const double gameIdle = percentOfCore(pid);
    const long peak = statusKilobytes(pid, "VmHWM");
    stop(pid);

    if (!firstPicture.empty()) {
        std::printf("first_picture_ms_median %.1f\n", firstPicture[firstPicture.size() / 2]);
        std::printf("first_picture_ms_best %.1f\n", firstPicture.front());
    } else {
        std::printf("first_picture_ms_median none\n");
    }
    std::printf("idle_main_menu_percent %.3f\n", menuIdle);
    std::printf("idle_in_game_percent %.3f\n", gameIdle);
    std::printf("peak_memory_mb %.1f\n", static_cast<double>(peak) / 1024.0);

    XCloseDisplay(server.connection);
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    std::remove((folder + "/trizel2.ind").c_str());
    rmdir(folder.c_str());
    return 0;
}
