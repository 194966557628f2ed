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
    line.mistake = std::string(fileName) + ", ligne " + std::to_string(number) + " : " + why;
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
        const std::string quoted = "« " + std::string(written) + " »";
        if (found == options.end()) return refuse(line, fileName, number, quoted + " n'est pas une option du jeu");
        if (name == "--help" || name == "--version" || name == "--options")
            return refuse(line, fileName, number, "l'option " + name + " n'a pas sa place dans un fichier d'options");
        if (found->valueName.empty() && end != std::string_view::npos)
            return refuse(line, fileName, number, "l'option " + name + " ne prend pas de valeur");
        if (!found->valueName.empty() && value.empty())
            return refuse(line, fileName, number, "l'option " + name + " attend " + std::string(found->valueName));
        if (!found->take(line, value))
            return refuse(line, fileName, number, "l'option " + name + " n'accepte pas " + std::string(value));
    }
    return true;
}

// Opening never waits and reading never goes on for ever: a FIFO would block an ordinary open
// and a device would be read without end, so only a regular file is read, and no further than
// just beyond the bound (the file may grow between the look at its size and the reading).
bool readOptionsFile(CommandLine& line, std::string_view fileName) {
    const std::string name(fileName);
    const std::string file = "le fichier d'options " + name;
    const auto refuseFile = [&](const std::string& why) {
        line.mistake = file + " " + why;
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
            return refuseFile("n'est pas un fichier ordinaire");
        return refuseFile("ne peut pas être lu");
    }
    const FileDescriptor opened(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0) return refuseFile("ne peut pas être lu");
    if (S_ISDIR(status.st_mode)) return refuseFile("est un dossier");
    if (!S_ISREG(status.st_mode)) return refuseFile("n'est pas un fichier ordinaire");
    const std::string tooLarge = "dépasse " + std::to_string(OptionsFileMaxBytes / 1024) + " Kio (" +
                                 std::to_string(OptionsFileMaxBytes) + " octets)";
    if (status.st_size > static_cast<off_t>(OptionsFileMaxBytes)) return refuseFile(tooLarge);
    std::string text;
    char buffer[4096];
    while (text.size() <= OptionsFileMaxBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuseFile("ne peut pas être lu");
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (text.size() > OptionsFileMaxBytes) return refuseFile(tooLarge);
    return takeOptionsText(line, std::string_view(text), fileName);
}
