// The fixture program run on a private X server, its standard output read line by line.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/x_server.h"

namespace xtest {

// The fixture program, in its own process group, its standard output collected line by line.
class Fixture {
public:
    Fixture(const XServer& server, const std::vector<std::string>& arguments);
    Fixture(const std::string& display, const std::vector<std::string>& arguments);
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for a line equal to `line` after the lines already matched; true when it came.
    bool expectLine(const std::string& line, std::chrono::milliseconds patience = Patience);
    // Every line so far.
    const std::vector<std::string>& lines();
    // Waits for the program to end; its exit status, or nothing if it did not end in time.
    std::optional<int> exitStatus(std::chrono::milliseconds patience = Patience);

private:
    void start(const std::string& display, const std::vector<std::string>& arguments);
    void readAvailable();

    pid_t pid_ = -1;
    int output_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
    std::size_t matched_ = 0;
    std::optional<int> status_;
};

}  // namespace xtest
