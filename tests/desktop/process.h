// A program started by a test in its own session, as from a terminal, and its exit status.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/x_server.h"

namespace desktop_test {

// The private X server's names, its patience and its waits are those of these tests too.
using namespace xtest;

struct Launch {
    std::vector<std::string> command;
    std::string folder;                    // the working folder
    std::vector<std::string> environment;  // NAME=VALUE settings added to the test's own
    std::vector<std::string> unset;        // names removed from the environment
    std::string input;                     // a file for standard input; /dev/null when empty
    std::string output;                    // a file for standard output and error; /dev/null when empty
};

class Process {
public:
    explicit Process(const Launch& launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Sends a signal to the program's whole session, as a terminal does.
    void signal(int number);
    // Waits for the end; the exit status (128 + the signal for a killed program), or nothing in time.
    std::optional<int> exitStatus(std::chrono::milliseconds patience = Patience);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a program to its end and gives its exit status (-1 when it does not end in time).
int runToEnd(const Launch& launch, std::chrono::milliseconds patience = Patience);

}  // namespace desktop_test
