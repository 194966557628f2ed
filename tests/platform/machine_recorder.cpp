// Fixture programs that read the scripted machine's mouse and keyboard and keep what they saw.
#include "machine_recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/surface.h"

namespace machinetest {

// Records what a program sees by running a loop without an exit as that program; the run ends
// inside the read, and runScript then returns the status. The logs are captured by reference, so
// they keep every reading made before the end. Looking up a clock gives the first match, as a
// reference into the log, and throws when there is none.
const platform::MouseReading& MouseLog::at(std::uint64_t clock) const {
    for (const Reading& reading : readings) {
        if (reading.clock == clock) {
            return reading.mouse;
        }
    }
    throw std::out_of_range("no reading answered at clock " + std::to_string(clock));
}

MouseLog recordMouse(std::string_view script) {
    MouseLog log;
    log.status = headless::runScript(script, [&] {
        for (;;) {
            const platform::MouseReading mouse = platform::mouseRead();
            // The clock is taken after the read, so it includes time that the read itself used.
            log.readings.push_back({headless::clockMs(), mouse});
        }
    });
    return log;
}

KeyLog recordKeys(std::string_view script) {
    KeyLog log;
    log.status = headless::runScript(script, [&] {
        for (;;) {
            const std::uint8_t key = platform::nextKey();
            log.keys.push_back(key);
            log.clocks.push_back(headless::clockMs());
        }
    });
    return log;
}

std::vector<std::uint8_t> pictureNow() {
    const std::uint8_t* pixels = platform::surfacePixels();
    return {pixels, pixels + static_cast<std::size_t>(platform::SurfaceWidth) * platform::SurfaceHeight};
}

}  // namespace machinetest
