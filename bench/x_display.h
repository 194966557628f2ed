// A private Xvfb for a benchmark, so that its figures do not depend on the desktop it runs on.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

class PrivateDisplay {
public:
    PrivateDisplay(int width, int height);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return name_; }
    pid_t serverPid() const { return server_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

// Processor time a process has used so far, in seconds (user and system), from /proc.
double processorSeconds(pid_t pid);
// The most memory the calling process has held, in megabytes.
double peakMegabytes();
// Seconds on a steady clock.
double now();

}  // namespace bench
