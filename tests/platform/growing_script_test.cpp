// A script that grows while the program runs gives the very run the whole script gives at once.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

// Everything the program saw, reading after reading, with the clock at each.
struct Trace {
    // Stands until the run returns its own status.
    int status = -1;
    std::vector<std::string> readings;
    // Read after the run has returned, so it also covers time that passed after the last reading.
    std::uint64_t clockAtEnd = 0;
};

// A program that reads the mouse, tests for keys, waits for keys and pauses, as the game does,
// and draws what it sees so that the picture tells the runs apart too.
void watchingProgram(Trace& trace) {
    platform::openSurface();
    platform::mouseReset();
    // The loop has no exit: the run ends inside one of the platform calls, and the trace, held by
    // reference, keeps what was recorded until then.
    for (int i = 0;; ++i) {
        const platform::MouseReading m = platform::mouseRead();
        std::ostringstream line;
        // With the clock in the line, two runs that see the same mouse at different times still
        // differ.
        line << headless::clockMs() << ": " << m.x << "," << m.y << " " << m.buttons;
        // A key is read here only when one is waiting, so this read does not hold the program up.
        if (platform::keyWaiting()) line << " key " << int(platform::nextKey());
        // This read comes without a test, so it can wait for a key, or end the run when none is to
        // come.
        if (m.buttons == 2) line << " waited for key " << int(platform::nextKey());
        // Pauses last from 5 to 204 ms: at x 320 it is 5 + 120 = 125. The first reading pauses
        // too, because 0 % 97 is 0.
        if (m.buttons == 4 || i % 97 == 0) platform::pauseMs(static_cast<std::uint16_t>(5 + m.x % 200));
        // The added 1 keeps a line drawn with no button pressed from being black on black.
        platform::setDrawColour(1 + m.buttons);
        platform::drawLine(0, 0, m.x, m.y);
        // Stored last, so a reading cut off by the end of the run in a key read or a pause is left
        // out.
        trace.readings.push_back(line.str());
    }
}

// Random commands, a few of them a chunk.
std::vector<std::string> chunks(std::uint32_t seed, bool withEnds) {
    // The seed fixes the draws, so one seed gives the same commands with and without ends.
    std::mt19937 random(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<std::string> all;
    for (int c = 0; c < 40; ++c) {
        std::ostringstream s;
        // One to four commands, so no chunk is empty; an empty one would end the growing script
        // early.
        for (int i = 1 + below(4); i > 0; --i) {
            switch (below(9)) {
                case 0: s << "move " << below(640) << ' ' << below(480) << '\n'; break;
                case 1: s << "down " << 1 + below(4) << '\n'; break;
                case 2: s << "up\n"; break;
                case 3: s << "wait " << below(300) << '\n'; break;
                case 4: s << "click " << below(640) << ' ' << below(480) << ' ' << 1 + below(4) << '\n'; break;
                case 5: s << "key " << (below(2) ? "down" : std::to_string(below(256))) << '\n'; break;
                case 6: s << "type ab c\n"; break;
                // Waits of 0, 1 and 2 ms bring events to the same instant or close to it.
                case 7: s << "wait " << below(3) << '\n'; break;
                default: s << "# nothing\n"; break;
            }
        }
        // Odd seeds close the program and even ones break it off. The nine chunks after this one
        // still follow, so there is script left beyond the end. Nothing random is drawn here,
        // which keeps the other commands unchanged.
        if (withEnds && c == 30) s << (seed % 2 ? "close\n" : "break\nkey 65\n");
        all.push_back(s.str());
    }
    return all;
}

// Every chunk ends its last line, so the parts can be joined without running two commands
// together.
Trace wholeAtOnce(const std::vector<std::string>& parts) {
    std::string script;
    for (const std::string& p : parts) script += p;
    Trace trace;
    trace.status = headless::runScript(script, [&] { watchingProgram(trace); });
    trace.clockAtEnd = headless::clockMs();
    return trace;
}

// Needs at least one part: the first starts the run, and the others are handed out one for each
// request. The count in asked includes a request answered with the empty string.
Trace grown(const std::vector<std::string>& parts, int& asked) {
    Trace trace;
    std::size_t next = 1;
    asked = 0;
    trace.status = headless::runGrowing(parts.front(), [&] { watchingProgram(trace); }, [&]() -> std::string {
        ++asked;
        // After the last part the answer is empty, which ends the script.
        return next < parts.size() ? parts[next++] : std::string();
    });
    trace.clockAtEnd = headless::clockMs();
    return trace;
}

std::vector<std::uint8_t> picture() {
    const std::uint8_t* pixels = platform::surfacePixels();
    return {pixels, pixels + platform::SurfaceWidth * platform::SurfaceHeight};
}

class GrowingScript : public testing::TestWithParam<std::uint32_t> {};

TEST_P(GrowingScript, RunsAsTheWholeScriptGivenAtOnce) {
    for (const bool withEnds : {false, true}) {
        const std::vector<std::string> parts = chunks(GetParam(), withEnds);
        const Trace whole = wholeAtOnce(parts);
        // The second run draws on the same surface, so the first picture has to be copied before
        // it starts.
        const std::vector<std::uint8_t> wholePicture = picture();
        int asked = 0;
        const Trace growing = grown(parts, asked);
        EXPECT_EQ(growing.status, whole.status);
        EXPECT_EQ(growing.clockAtEnd, whole.clockAtEnd);
        // Stops the test on a difference, because the loop below uses one index for both lists.
        ASSERT_EQ(growing.readings.size(), whole.readings.size());
        for (std::size_t i = 0; i < whole.readings.size(); ++i)
            ASSERT_EQ(growing.readings[i], whole.readings[i]) << "reading " << i;
        EXPECT_TRUE(picture() == wholePicture);
        // Guards against an empty success: had the first part alone sufficed, nothing would have
        // been tested about growing.
        EXPECT_GT(asked, 1) << "the script grew";
    }
}

// Four odd and four even seeds, so both kinds of ending are run.
INSTANTIATE_TEST_SUITE_P(Seeds, GrowingScript, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

TEST(GrowingScript, AnEmptyAnswerEndsTheScriptThere) {
    int asked = 0;
    const int status = headless::runGrowing("wait 5\n", [] {
        for (;;) platform::mouseRead();
    }, [&] {
        ++asked;
        return std::string();
    });
    EXPECT_EQ(status, 0);
    // The empty answer is final; the script is not asked for more a second time.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(headless::clockMs(), 6u);
}

TEST(GrowingScript, ABadLineIsNamedByItsNumberInTheWholeScript) {
    int asked = 0;
    try {
        headless::runGrowing("wait 5\nwait 5\n", [] {
            for (;;) platform::mouseRead();
        }, [&] { return ++asked == 1 ? std::string("up\n") : std::string("up\nmove 1\n"); });
        // Reached only if the run returns without throwing.
        FAIL() << "the bad line was taken";
    } catch (const headless::ScriptError& error) {
        EXPECT_EQ(error.line, 5);
    }
    EXPECT_EQ(asked, 2);
}

}  // namespace
