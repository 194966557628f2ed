// The fixture in a process group of its own, its output read without blocking the test.
#include "fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace xtest {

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
    pid_ = startProgram(command, {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0"}, pipeFds[1]);
    // The test keeps just the read end. An open write end here would stop the pipe from ever
    // reporting its end.
    close(pipeFds[1]);
    output_ = pipeFds[0];
    // The other flags are kept. Without O_NONBLOCK, a read from an empty pipe would hang the test
    // and its time limits would not work.
    fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
}

Fixture::~Fixture() {
    // A known status means the process has already been reaped and its number may belong to
    // another one, so nothing is killed then. The negative number reaches the whole process group,
    // and waitpid leaves no zombie.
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
        // An empty pipe, its end and an error all stop the loop. Text without a newline stays in
        // partial_ until a later read completes it.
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
            // Lines skipped on the way to the match cannot be matched later. After a timeout the
            // position is unchanged.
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
    // A process can be waited for once, so its status is kept for later calls.
    if (status_) {
        return status_;
    }
    int status = 0;
    if (eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, patience)) {
        readAvailable();
        // Death by a signal is reported as shells do it: SIGKILL, number 9, gives 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

}  // namespace xtest
