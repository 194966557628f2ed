// What the fuzz targets share: a quiet standard output, the statuses a game may end with, the
// script lines that press buttons and type bytes, and the lines of a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "rules/board.h"
#include "tests/support/script_clicks.h"

namespace reliability {

using testsupport::holePoint;
using testsupport::menuButtonPoint;

// The report line of an input or output error goes to the standard output; millions of runs would
// drown the fuzzer's own figures, so it goes nowhere while an object of this class lives.
class QuietStdout {
public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

// 0: the script ran out or the loader returned; 1: no header line, or "Quitter"; 106: a value
// that is not an integer. A regular file that opens can give no other read error.
const std::set<int>& soundStatuses();

// Empty when `status` is one of `allowed`, else what ended `run` unsoundly.
std::string verdict(const char* run, int status, const std::set<int>& allowed = soundStatuses());

// Script lines: a short press with `buttons` at `at`, kept on the screen, and the wait after.
void press(std::ostringstream& s, platform::Point at, int buttons);
// The file-name dialog's "OK", and the time the game takes to load or save after it.
void confirmName(std::ostringstream& s);
// One `key` line a byte: the typing of fuzzed bytes, zero bytes and scan codes included.
void typeBytes(std::ostringstream& s, std::span<const std::uint8_t> bytes);

// The bytes `typeBytes` gives the file-name dialog, made safe for a name: no slash, so that a
// name never leaves the fuzzer's folder.
std::string fileNameKeys(std::span<const std::uint8_t> bytes);
// The name the file-name dialog makes of those keys, as the game reads it.
std::string dialogName(const std::string& keys);

// Of a text read line by line: its lines (the last may lack its line feed), and the same text
// with CR LF line ends.
int lineCount(std::string_view text);
std::string withCrLf(std::string_view text);

}  // namespace reliability
