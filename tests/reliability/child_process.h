// Child processes for the tests: trizelle-headless run on a script, and scenarios that need a
// mount namespace of their own or a process to kill.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace reliability {

struct ChildResult {
    int status = -1;   // the exit status, or 128 + the signal that ended the child
    std::string out;   // what it wrote on its standard output
};

// Runs trizelle-headless in `folder` with `script` on its standard input. `beforeExec` runs in the
// child just before the program starts (to lower a limit, drop privileges...).
ChildResult runHeadless(const std::filesystem::path& folder, const std::string& script,
                        const std::function<void()>& beforeExec = {});

// Runs `scenario` in a child with a mount namespace of its own, so that every file system it
// mounts goes away with it, and gives back the text it answered. Gives nothing when the machine
// allows no such namespace (no privilege for it).
std::optional<std::string> inOwnMountNamespace(const std::function<std::string()>& scenario);

// Runs `scenario` in a child, which may change what it likes of the process, and gives back the
// text it answered.
std::string inChild(const std::function<std::string()>& scenario);

}  // namespace reliability
