// How light the real game is on the machine, under a private Xvfb: processor use and wake-ups while
// it waits at the main menu, for a click in a game and for a key in the player setup, how soon an
// idle game ends on an interrupt and on a close request, time from start to the first picture on the
// screen, and peak memory. Usage: desktop_bench GAME TEMPLATE; prints one "name value" line per figure.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "tests/support/x_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int StartRuns = 7;
constexpr auto SettleTime = 2s;
constexpr auto MeasuredTime = 10s;

pid_t start(const std::string& game, const xtest::XServer& server, const std::string& folder) {
    return xtest::startProgram({game}, {"DISPLAY=" + server.display()}, -1, -1, folder);
}

void stop(pid_t pid) {
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Window findWindow(xtest::XServer& server) { return server.windowNow("Trizelle").value_or(0); }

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

// Every time a thread of the process went to sleep of its own accord: each of those sleeps ends in
// a wake-up, so over an interval the count is the number of times the program woke.
long voluntarySwitches(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid) + "/task";
    long total = 0;
    DIR* tasks = opendir(base.c_str());
    if (tasks == nullptr) {
        return 0;
    }
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream in(base + "/" + entry->d_name + "/status");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                total += std::atol(line.c_str() + line.find(':') + 1);
            }
        }
    }
    closedir(tasks);
    return total;
}

struct Idle {
    double percentOfCore = 0;
    double wakeUpsPerSecond = 0;
};

Idle measureIdle(pid_t pid) {
    const double processorBefore = bench::processorSeconds(pid);
    const long switchesBefore = voluntarySwitches(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(MeasuredTime);
    const double processorAfter = bench::processorSeconds(pid);
    const long switchesAfter = voluntarySwitches(pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    return {100.0 * (processorAfter - processorBefore) / seconds,
            static_cast<double>(switchesAfter - switchesBefore) / seconds};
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

void click(xtest::XServer& server, Window window, int x, int y) {
    const xtest::Rect inside = server.geometry(window);
    std::this_thread::sleep_for(1s);
    if (!server.run("xdotool mousemove --sync " + std::to_string(inside.x + x) + " " + std::to_string(inside.y + y) +
                    " mousedown 1 sleep 0.12 mouseup 1")) {
        std::fprintf(stderr, "xdotool failed\n");
    }
}

// The game started and its window found; 0 when none came.
Window startWithWindow(const std::string& game, xtest::XServer& server, const std::string& folder, pid_t& pid) {
    pid = start(game, server, folder);
    Window window = 0;
    for (const auto limit = Clock::now() + 30s; window == 0 && Clock::now() < limit;) {
        window = findWindow(server);
        std::this_thread::sleep_for(10ms);
    }
    if (window == 0) {
        std::fprintf(stderr, "the game opened no window\n");
        stop(pid);
    }
    return window;
}

struct Ending {
    double milliseconds = -1;  // from the request to the end of the process
    int status = -1;
};

// Makes the request and waits for the game to end.
template <typename Request>
Ending endingAfter(pid_t pid, Request request) {
    const auto from = Clock::now();
    request();
    int status = 0;
    for (const auto limit = from + 10s; Clock::now() < limit;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return {std::chrono::duration<double, std::milli>(Clock::now() - from).count(),
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1};
        }
        std::this_thread::sleep_for(100us);
    }
    stop(pid);
    return {};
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
    xtest::XServer server(1024, 768);

    // Start-up, several times: the first run also pays for loading the libraries from the disk.
    std::vector<double> firstPicture;
    for (int run = 0; run < StartRuns; ++run) {
        const auto from = Clock::now();
        const pid_t pid = start(game, server, folder);
        Window window = 0;
        const auto limit = from + 30s;
        while (Clock::now() < limit) {
            if (window == 0) {
                window = findWindow(server);
            }
            if (window != 0 && showsPicture(server.connection(), window)) {
                firstPicture.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
        stop(pid);
    }
    std::sort(firstPicture.begin(), firstPicture.end());

    // One long run: idle at the main menu, then idle waiting for a click in a new game.
    pid_t pid = -1;
    Window window = startWithWindow(game, server, folder, pid);
    if (window == 0) {
        return 1;
    }
    std::this_thread::sleep_for(SettleTime);
    const Idle menuIdle = measureIdle(pid);
    click(server, window, 70, 11);     // "Nouvelle partie"
    click(server, window, 315, 347);   // players confirmed
    click(server, window, 315, 347);   // branch summary closed: the game waits for a click
    std::this_thread::sleep_for(SettleTime);
    const Idle gameIdle = measureIdle(pid);
    const long peak = statusKilobytes(pid, "VmHWM");
    stop(pid);

    // Idle in the player setup, which waits for keys, until an interrupt from the terminal.
    window = startWithWindow(game, server, folder, pid);
    if (window == 0) {
        return 1;
    }
    std::this_thread::sleep_for(SettleTime);
    click(server, window, 70, 11);
    std::this_thread::sleep_for(SettleTime);
    const Idle setupIdle = measureIdle(pid);
    const Ending interrupted = endingAfter(pid, [pid] { kill(pid, SIGINT); });

    // Idle at the main menu until the window's close button is clicked.
    window = startWithWindow(game, server, folder, pid);
    if (window == 0) {
        return 1;
    }
    std::this_thread::sleep_for(SettleTime);
    const Ending closed = endingAfter(pid, [&] { server.requestClose(window); });

    if (!firstPicture.empty()) {
        std::printf("first_picture_ms_median %.1f\n", firstPicture[firstPicture.size() / 2]);
        std::printf("first_picture_ms_best %.1f\n", firstPicture.front());
    } else {
        std::printf("first_picture_ms_median none\n");
    }
    std::printf("idle_main_menu_percent %.3f\n", menuIdle.percentOfCore);
    std::printf("idle_in_game_percent %.3f\n", gameIdle.percentOfCore);
    std::printf("wakeups_main_menu_per_s %.1f\n", menuIdle.wakeUpsPerSecond);
    std::printf("wakeups_in_game_per_s %.1f\n", gameIdle.wakeUpsPerSecond);
    std::printf("wakeups_player_setup_per_s %.1f\n", setupIdle.wakeUpsPerSecond);
    std::printf("interrupt_to_end_ms %.1f\n", interrupted.milliseconds);
    std::printf("interrupt_end_status %d\n", interrupted.status);
    std::printf("close_to_end_ms %.1f\n", closed.milliseconds);
    std::printf("close_end_status %d\n", closed.status);
    std::printf("peak_memory_mb %.1f\n", static_cast<double>(peak) / 1024.0);

    std::remove((folder + "/trizel2.ind").c_str());
    rmdir(folder.c_str());
    return 0;
}
