// What the fuzz targets share: a quiet standard output, the statuses a game may end with, the
// script lines that press buttons and type bytes, and the lines of a text.
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace reliability {

QuietStdout::QuietStdout() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
}

QuietStdout::~QuietStdout() {
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
}

const std::set<int>& soundStatuses() {
    static const std::set<int> statuses{0, 1, 106};
    return statuses;
}

std::string verdict(const char* run, int status, const std::set<int>& allowed) {
    if (allowed.count(status) != 0) return {};
    std::ostringstream text;
    text << run << " ended with status " << status;
    return text.str();
}

void press(std::ostringstream& s, platform::Point at, int buttons) {
    s << testsupport::pressLines(at, buttons, 3) << "wait 6\n";
}

void confirmName(std::ostringstream& s) {
    press(s, {265, 347}, 1);
    s << "wait 10\n";
}

// A zero byte and the byte after it are one extended key, as the keyboard gives them: both at once.
void typeBytes(std::ostringstream& s, std::span<const std::uint8_t> bytes) {
    static constexpr const char* ExtendedKeys[] = {"up",   "down", "left", "right", "home", "end", "pgup",
                                                   "pgdn", "ins",  "del",  "f1",    "f2",   "f3",  "f4",
                                                   "f5",   "f6",   "f7",   "f8",    "f9",   "f10"};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0 && i + 1 < bytes.size())
            s << "key " << ExtendedKeys[bytes[++i] % std::size(ExtendedKeys)] << '\n';
        else
            s << "key " << static_cast<int>(bytes[i]) << '\n';
    }
}

std::string fileNameKeys(std::span<const std::uint8_t> bytes) {
    std::string keys(bytes.begin(), bytes.end());
    std::replace(keys.begin(), keys.end(), '/', '_');
    return keys;
}

std::string dialogName(const std::string& keys) {
    std::string name;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        if (c == '\0') {
            ++i;  // an extended key, or a zero byte alone at the end: nothing either way
        } else if (c == '\b') {
            if (!name.empty()) name.pop_back();
        } else if (name.size() < 255) {
            name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        }
    }
    return name.empty() ? "A" : name;
}

int lineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.empty() || text.back() == '\n' ? 0 : 1);
}

std::string withCrLf(std::string_view text) {
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

}  // namespace reliability
