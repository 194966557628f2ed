// What a benchmark reads of the machine: processor time, memory and a steady clock.
#pragma once

#include <sys/types.h>

namespace bench {

// Processor time a process has used so far, in seconds (user and system, every thread).
double processorSeconds(pid_t pid);
// The most memory the calling process has held, in megabytes.
double peakMegabytes();
// Seconds on a steady clock.
double now();

}  // namespace bench
