// Each program runs in a session of its own: a signal meant for it reaches it as from its terminal,
// and a test that fails never leaves it behind.
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace desktop_test {

namespace {

void openAs(const std::string& path, int flags, int target) {
    const int fd = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
    if (fd >= 0) {
        dup2(fd, target);
        close(fd);
    }
}

}  // namespace

Process::Process(const Launch& launch) {
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork");
    }
    if (pid_ != 0) {
        return;
    }
    setsid();
    // A program started from a test harness may inherit an ignored SIGINT; a terminal gives it the default.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(SIGINT, &plain, nullptr);
    for (const std::string& name : launch.unset) {
        unsetenv(name.c_str());
    }
    for (const std::string& setting : launch.environment) {
        const std::size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    openAs(launch.input, O_RDONLY, STDIN_FILENO);
    openAs(launch.output, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd) {
        close(fd);
    }
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) {
        _exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& part : launch.command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

Process::~Process() {
    if (!status_ && pid_ > 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Process::running() {
    if (status_) {
        return false;
    }
    return !exitStatus(0ms).has_value();
}

void Process::signal(int number) {
    if (!status_) {
        kill(-pid_, number);
    }
}

std::optional<int> Process::exitStatus(std::chrono::milliseconds patience) {
    if (status_) {
        return status_;
    }
    int status = 0;
    if (eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, patience)) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

int runToEnd(const Launch& launch, std::chrono::milliseconds patience) {
    Process process(launch);
    return process.exitStatus(patience).value_or(-1);
}

}  // namespace desktop_test
