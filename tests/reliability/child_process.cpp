// Child processes for the tests: trizelle-headless run on a script, and scenarios that need a
// mount namespace of their own or a process to kill.
#include "child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "work_folder.h"

namespace reliability {
namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

int waitFor(pid_t pid) {
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace

ChildResult runHeadless(const std::filesystem::path& folder, const std::string& script,
                        const std::function<void()>& beforeExec) {
    const std::filesystem::path input = folder.parent_path() / (folder.filename().string() + ".script");
    writeBytes(input, script);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        if (in < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 || chdir(folder.c_str()) != 0)
            _exit(120);
        close(out[0]);
        close(out[1]);
        if (beforeExec) beforeExec();
        execl(TRIZELLE_HEADLESS, "trizelle-headless", static_cast<char*>(nullptr));
        _exit(121);
    }
    close(out[1]);
    ChildResult result;
    result.out = readAll(out[0]);
    close(out[0]);
    result.status = waitFor(pid);
    std::filesystem::remove(input);
    return result;
}

namespace {

// Runs `scenario` in a child, after `prepare` (a status other than 0 from it ends the child at once
// with that status), and gives back the child's status and the text it answered.
std::pair<int, std::string> answerOfChild(const std::function<int()>& prepare,
                                          const std::function<std::string()>& scenario) {
    int answer[2];
    if (pipe(answer) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(answer[0]);
        if (const int status = prepare(); status != 0) _exit(status);
        std::string text;
        try {
            text = scenario();
        } catch (const std::exception& e) {
            text = std::string("the scenario failed: ") + e.what();
        }
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t put = write(answer[1], p, left);
            if (put <= 0) break;
            p += put;
            left -= static_cast<std::size_t>(put);
        }
        _exit(0);
    }
    close(answer[1]);
    std::string text = readAll(answer[0]);
    close(answer[0]);
    return {waitFor(pid), std::move(text)};
}

}  // namespace

std::optional<std::string> inOwnMountNamespace(const std::function<std::string()>& scenario) {
    // Status 3 says the namespace could not be had; the answer then stays empty.
    const auto [status, text] = answerOfChild(
        [] { return unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ? 3 : 0; },
        scenario);
    if (status == 3) return std::nullopt;
    if (status != 0) return "the scenario's process ended with status " + std::to_string(status);
    return text;
}

std::string inChild(const std::function<std::string()>& scenario) {
    const auto [status, text] = answerOfChild([] { return 0; }, scenario);
    if (status != 0) return "the scenario's process ended with status " + std::to_string(status);
    return text;
}

}  // namespace reliability
