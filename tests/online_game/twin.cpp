// Headless twins as processes: forked and run in their own folders with the script on their input.
#include "tests/online_game/twin.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "online/room/resume_record.h"
#include "tests/support/scratch_folder.h"

namespace onlinegame {

// A twin works through files: the constructor fills its folder, start() forks a child that reads
// the script there and adds its output to text files, and link(), out() and recordedEvents() read
// back what it wrote. Only pid_ ties the object to its process: it stays above 0 until wait() or
// kill() has reaped the child, and the destructor kills a child still running.
Twin::Twin(std::filesystem::path folder, std::string script, std::string own)
    : folder_(std::move(folder)), own_(std::move(own)) {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(TRIZELLE_TEMPLATE_FILE, folder_ / "trizel2.ind",
                               std::filesystem::copy_options::overwrite_existing);
    rewrite(script);
}

Twin::~Twin() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// With own_ empty, "script" gives script.txt; with own_ "b" it gives script-b.txt, so twins in one
// folder keep apart.
std::string Twin::named(const std::string& file) const { return own_.empty() ? file + ".txt" : file + "-" + own_ + ".txt"; }

void Twin::rewrite(const std::string& script) const { testsupport::writeFile(folder_ / named("script"), script); }

void Twin::start(const std::vector<std::string>& arguments) {
    const std::string folder = folder_.string();
    const std::string script = named("script"), output = named("out"), errors = named("err");
    pid_ = fork();
    // The parent leaves here, as does a failed fork, with pid_ at -1. The rest runs in the child,
    // which ends by _exit so that the test program's exit handlers and buffered output are not run
    // a second time.
    if (pid_ != 0) return;
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open(script.c_str(), O_RDONLY);
    // Appending keeps the text of an earlier start, so after a restart out() holds both runs in
    // order.
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(TRIZELLE_HEADLESS)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // This returns only on failure: wait() then gives 127, and 126 when the folder or its files
    // could not be opened.
    execv(TRIZELLE_HEADLESS, argv.data());
    _exit(127);
}

std::string Twin::link(std::chrono::seconds bound) const {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream lines(out());
        std::string line;
        while (std::getline(lines, line))
            if (line.starts_with("trizelle://") || line.starts_with("trizelle+tls://")) return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

int Twin::wait(std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child is reaped; clearing pid_ keeps the destructor from signalling another process that
    // later gets the same number.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Twin::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string Twin::out() const { return file(named("out")); }
std::string Twin::err() const { return file(named("err")); }
std::string Twin::file(const std::string& name) const { return testsupport::readFile(folder_ / name); }

// A record that does not parse is skipped. Events keep their log's order within a record, but the
// order between several records is that of the folder's listing, which is unspecified.
std::vector<std::string> Twin::recordedEvents() const {
    std::vector<std::string> events;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (entry.path().extension() != ".resume") continue;
        const std::optional<ResumeRecord> record = parseResumeRecord(testsupport::readFile(entry.path()));
        if (!record) continue;
        for (const LoggedEvent& event : record->log) events.push_back(event.text);
    }
    return events;
}

}  // namespace onlinegame
