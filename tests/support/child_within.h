// A step run in a child process that must end by itself in time, so that a step which hangs (on a
// FIFO, a device) fails its test instead of hanging the suite.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// The child's exit status: 0 when `step` answered true, 1 when false; -1 when it hung past
// `bound` (then killed) or did not end normally.
int inChildWithin(const std::function<bool()>& step, std::chrono::seconds bound = std::chrono::seconds(10));

}  // namespace testsupport
