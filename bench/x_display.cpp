// Starting Xvfb on a free display number, and reading processor time and memory from /proc.
#include "bench/x_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bench {

// Runs an X server as a child process for as long as the object lives, and measures processor time
// and memory through /proc. The constructor returns only once the server has reported its display
// number through a pipe, so the name is ready to connect to. The destructor ends the server and
// reaps it.
PrivateDisplay::PrivateDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe");
    }
    server_ = fork();
    if (server_ == 0) {
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        close(fds[0]);
        std::freopen("/dev/null", "w", stderr);
        // With -displayfd the server picks a free display itself and writes its number and a
        // newline to that descriptor.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this the parent would hold the pipe open itself, and a server that failed to start
    // would show only after the full wait instead of at once.
    close(fds[1]);
    std::string number;
    char c = 0;
    pollfd waiting{fds[0], POLLIN, 0};
    while (poll(&waiting, 1, 60'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
    // A pid of -1 given to kill would signal every process it may reach.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

double processorSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Counting starts at 3, the first field after the name; 14 and 15 are user and system time in
    // clock ticks. At 100 ticks a second, 250 and 50 give 3 seconds.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peakMegabytes() {
    std::ifstream file("/proc/self/status");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The kernel gives this peak in kilobytes, so 2048 becomes 2.
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench
