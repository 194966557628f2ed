// The options file: each line checked against the option table and taken as the command line would.
#include "control/options_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>

namespace {

constexpr std::string_view Blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool refuse(CommandLine& line, std::string_view fileName, int number, const std::string& why) {
    line.mistake = filled(Text::OptionsFileLine, {fileName, std::to_string(number), why}, line.options.language);
    return false;
}

// Closes the options file on every way out of the reading.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

private:
    int fd_;
};

// What is wrong with an option, said in the language chosen so far.
std::string fault(const CommandLine& line, Text id, std::string_view name, std::string_view value = {}) {
    return filled(id, {name, value}, line.options.language);
}

}  // namespace

bool takeOptionsText(CommandLine& line, std::istream& text, std::string_view fileName,
                     std::span<const CommandLineOption> options) {
    const std::string all{std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>()};
    return takeOptionsText(line, std::string_view(all), fileName, options);
}

bool takeOptionsText(CommandLine& line, std::string_view text, std::string_view fileName,
                     std::span<const CommandLineOption> options) {
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view raw = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        const std::string_view written = trimmed(raw);
        if (written.empty() || written.front() == '#') continue;
        std::string_view entry = written;
        if (entry.starts_with("--")) entry.remove_prefix(2);
        const std::size_t end = entry.find_first_of(" \t=");
        const std::string name = "--" + std::string(entry.substr(0, end));
        const std::string_view value =
            end == std::string_view::npos ? std::string_view{} : trimmed(entry.substr(end + 1));
        const auto found = std::find_if(options.begin(), options.end(),
                                        [&](const CommandLineOption& option) { return option.name == name; });
        if (found == options.end()) return refuse(line, fileName, number, fault(line, Text::NotAnOption, written));
        if (name == "--help" || name == "--version" || name == "--options" || name == "--bilan")
            return refuse(line, fileName, number, fault(line, Text::NotInOptionsFile, name));
        if (found->valueName.empty() && end != std::string_view::npos)
            return refuse(line, fileName, number, fault(line, Text::TakesNoValue, name));
        if (!found->valueName.empty() && value.empty())
            return refuse(line, fileName, number,
                          fault(line, Text::OptionNeedsValue, name, found->valueName.in(line.options.language)));
        if (!found->take(line, value))
            return refuse(line, fileName, number, fault(line, Text::OptionRefusesValue, name, value));
    }
    return true;
}

// Opening never waits and reading never goes on for ever: a FIFO would block an ordinary open
// and a device would be read without end, so only a regular file is read, and no further than
// just beyond the bound (the file may grow between the look at its size and the reading).
bool readOptionsFile(CommandLine& line, std::string_view fileName) {
    const std::string name(fileName);
    const auto refuseFile = [&](Text why) {
        line.mistake = filled(why, {fileName, std::to_string(OptionsFileMaxBytes / 1024), std::to_string(OptionsFileMaxBytes)},
                              line.options.language);
        return false;
    };
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A socket cannot be opened at all: it is named for what it is, as a FIFO is.
        struct stat found;
        if (::stat(name.c_str(), &found) == 0 && !S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode))
            return refuseFile(Text::OptionsFileNotRegular);
        return refuseFile(Text::OptionsFileUnreadable);
    }
    const FileDescriptor opened(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0) return refuseFile(Text::OptionsFileUnreadable);
    if (S_ISDIR(status.st_mode)) return refuseFile(Text::OptionsFileIsFolder);
    if (!S_ISREG(status.st_mode)) return refuseFile(Text::OptionsFileNotRegular);
    if (status.st_size > static_cast<off_t>(OptionsFileMaxBytes)) return refuseFile(Text::OptionsFileTooLarge);
    std::string text;
    char buffer[4096];
    while (text.size() <= OptionsFileMaxBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuseFile(Text::OptionsFileUnreadable);
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (text.size() > OptionsFileMaxBytes) return refuseFile(Text::OptionsFileTooLarge);
    return takeOptionsText(line, std::string_view(text), fileName);
}
