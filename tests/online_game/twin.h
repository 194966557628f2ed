// One headless twin of the game as its own process: its folder, its script, its output and status.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace onlinegame {

class Twin {
public:
    // A folder with the template, and the script it will read. Twins that share a folder, as two
    // programs started in one folder do, each name their own script and output files with `own`.
    Twin(std::filesystem::path folder, std::string script, std::string own = {});
    ~Twin();
    Twin(const Twin&) = delete;
    Twin& operator=(const Twin&) = delete;

    void start(const std::vector<std::string>& arguments);
    // The room link the twin printed, waiting for it; empty when none came in time.
    std::string link(std::chrono::seconds bound) const;
    // The exit status; -1 when it had to be killed after `bound`, or was killed by a signal.
    int wait(std::chrono::seconds bound);
    // As a machine dies: at once, without a word to the server.
    void kill();
    // A fresh script for the next start.
    void rewrite(const std::string& script) const;

    const std::filesystem::path& folder() const { return folder_; }
    std::string out() const;
    std::string err() const;
    std::string file(const std::string& name) const;
    // The events of the resume record this twin kept, one text a line.
    std::vector<std::string> recordedEvents() const;

private:
    std::string named(const std::string& file) const;

    std::filesystem::path folder_;
    std::string own_;
    pid_t pid_ = -1;
};

}  // namespace onlinegame
