// Arbitrary bytes as an input script of the scripted machine: parsed, checked, and played.
#include "fuzzed_script.h"

#include <algorithm>
#include <string_view>

#include "fuzz_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/machine.h"

namespace reliability {
namespace {

// Takes a script text through the parser twice, the second time with CR LF line ends if it had no
// CR, and expects the same events or the same error. Between the two, each event is checked
// against the one above it, the script's end and the range of its kind. Only then is the script
// loaded into the headless machine, where pollingProgram asks for input this many times and
// reports a bad mouse position through exit status 200.
constexpr int Requests = 300;

// The line is compared too, so a parser that took CR LF for two line ends would be caught.
bool sameEvent(const headless::ScriptEvent& a, const headless::ScriptEvent& b) {
    return a.time == b.time && a.kind == b.kind && a.line == b.line && a.x == b.x && a.y == b.y &&
           a.buttons == b.buttons && a.hole == b.hole && a.key == b.key && a.file == b.file;
}

std::string faultOfEvent(const headless::ScriptEvent& e, std::uint64_t previous, std::uint64_t endMs, int lines) {
    // Equal times pass: after an event at 50, another at 50 is in order and one at 49 is not.
    if (e.time < previous) return "an event before the one above it";
    if (e.time > endMs) return "an event after the end of the script";
    if (e.line < 1 || e.line > lines) return "an event of line " + std::to_string(e.line);
    switch (e.kind) {
        case headless::EventKind::Move:
            if (e.x < 0 || e.x > 639 || e.y < 0 || e.y > 479) return "a move off the screen";
            break;
        case headless::EventKind::Buttons:
        case headless::EventKind::HolePress:
            // Both kinds carry a mask of three bits, 0 to 7; a hole press must also name a hole
            // from 1 to 121.
            if (e.buttons < 0 || e.buttons > 7) return "a button mask of " + std::to_string(e.buttons);
            if (e.kind == headless::EventKind::HolePress && (e.hole < 1 || e.hole > 121))
                return "hole " + std::to_string(e.hole);
            break;
        case headless::EventKind::Shot:
            if (e.file.empty()) return "a picture without a file name";
            break;
        default:
            break;
    }
    return {};
}

// A program that only asks the machine for input, a bounded number of times.
void pollingProgram() {
    platform::mouseReset();
    for (int i = 0; i < Requests; ++i) {
        if (platform::keyWaiting()) platform::nextKey();
        const platform::MouseReading m = platform::mouseRead();
        if (m.x > 639 || m.y > 479) platform::endProgram(200);
        // Rounds 0, 7, 14 and so on pause, 43 of the 300; with the mouse at x 639 the pause is 1 +
        // 39 = 40 ms.
        if (i % 7 == 0) platform::pauseMs(static_cast<std::uint16_t>(1 + m.x % 50));
    }
}

}  // namespace

std::string parseFuzzedScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = lineCount(text);
    headless::Script script;
    try {
        script = headless::parseScript(text);
    } catch (const headless::ScriptError& error) {
        if (error.line < 1 || error.line > lines) return "an error on line " + std::to_string(error.line);
        if (error.message.empty()) return "an error without a message";
        // A text with a CR of its own is not tried again, as adding more would change more than
        // its line ends.
        if (text.find('\r') != std::string_view::npos) return {};
        try {
            headless::parseScript(withCrLf(text));
        } catch (const headless::ScriptError& again) {
            if (again.line != error.line || again.message != error.message) return "CR LF line ends give another error";
            return {};
        }
        return "CR LF line ends make the script parse";
    }
    std::uint64_t previous = 0;
    bool pictures = false;
    for (const headless::ScriptEvent& e : script.events) {
        if (std::string fault = faultOfEvent(e, previous, script.endMs, lines); !fault.empty()) return fault;
        previous = e.time;
        pictures = pictures || e.kind == headless::EventKind::Shot;
    }
    // A text that already holds a CR is parsed again as it stands, which shows only that the
    // parser gives the same script twice.
    const headless::Script again = headless::parseScript(
        text.find('\r') == std::string_view::npos ? withCrLf(text) : std::string(text));
    if (again.endMs != script.endMs || again.events.size() != script.events.size() ||
        !std::equal(again.events.begin(), again.events.end(), script.events.begin(), sameEvent))
        return "CR LF line ends give another script";

    // A picture would be written under a name from the bytes, anywhere: such scripts are not played.
    if (pictures) return {};
    headless::loadScript(text);
    const int status = headless::run(pollingProgram);
    if (status == 200) return "the mouse was read off the screen";
    // 1: a close request; 255: a break request at a key read.
    if (status != 0 && status != 1 && status != 255) return "the program ended with status " + std::to_string(status);
    return {};
}

}  // namespace reliability
