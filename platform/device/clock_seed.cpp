// The random generator seeded from the time of day, in hundredths of a second since midnight.
#include <ctime>

#include "platform/machine.h"

namespace platform {

void seedRandomFromClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const long hundredths = now.tv_nsec / 10'000'000;
    seedRandom(static_cast<std::uint32_t>(((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + hundredths));
}

}  // namespace platform
