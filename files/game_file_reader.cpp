// Reads a game file byte by byte through a small buffer, so that a read error shows up at the read
// that meets it.
#include "files/game_file_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/file_error.h"
#include "files/system_file_name.h"
#include "platform/machine.h"

namespace {

constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;
constexpr int CtrlZ = 26;
constexpr int Blank = 32;
// Far beyond 16 bits, so that a long run of digits never overflows while it is read.
constexpr long Saturation = 1000000;

}  // namespace

// Opening never waits: a FIFO or a device under the name would make an ordinary open block, or
// read for ever. Anything but a regular file is no game file, and fails as a missing one does.
GameFileReader::GameFileReader(const FileName& fileName) : fileName_(systemFileName(fileName)) {
    const std::string path = platform::fileNameForReading(fileName_.str());
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        // A socket cannot be opened at all; it is no more a game file than a FIFO is.
        const int error = errno;
        struct stat found;
        const bool stranger = ::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode);
        reportFileError(stranger ? ENOENT : error, fileName_);
    }
    struct stat opened;
    const int error = ::fstat(fd_, &opened) != 0 ? errno : S_ISREG(opened.st_mode) ? 0 : ENOENT;
    if (error != 0) {
        ::close(fd_);
        fd_ = -1;
        reportFileError(error, fileName_);
    }
}

GameFileReader::~GameFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

void GameFileReader::fill() {
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) reportFileError(errno, fileName_);
    position_ = 0;
    size_ = static_cast<std::size_t>(got);
    if (got == 0) ended_ = true;
}

int GameFileReader::peek() {
    if (ended_) return End;
    if (position_ == size_) {
        fill();
        if (ended_) return End;
    }
    const int c = buffer_[position_];
    // A Ctrl-Z ends the text: what follows it is never read.
    if (c == CtrlZ) {
        ended_ = true;
        return End;
    }
    return c;
}

std::string GameFileReader::readText(std::size_t maxLength) {
    std::string text;
    for (int c = peek(); c != End && c != CarriageReturn && text.size() < maxLength; c = peek()) {
        text.push_back(static_cast<char>(c));
        take();
    }
    return text;
}

std::int16_t GameFileReader::readInteger() {
    int c = peek();
    while (c != End && c <= Blank) {
        take();
        c = peek();
    }
    if (c == End) return 0;

    bool first = true;
    bool negative = false;
    bool digits = false;
    bool wellFormed = true;
    long value = 0;
    for (; c != End && c > Blank; c = peek()) {
        take();
        if (first && (c == '-' || c == '+')) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            digits = true;
            value = value * 10 + (c - '0');
            if (value > Saturation) value = Saturation;
        } else {
            wellFormed = false;
        }
        first = false;
    }
    if (!wellFormed || !digits) reject();
    if (negative) value = -value;
    if (value < INT16_MIN || value > INT16_MAX) reject();
    return static_cast<std::int16_t>(value);
}

void GameFileReader::skipLine() {
    for (int c = peek(); c != End; c = peek()) {
        take();
        if (c == CarriageReturn) {
            if (peek() == LineFeed) take();
            return;
        }
    }
}

void GameFileReader::close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) reportFileError(errno, fileName_);
}

void GameFileReader::reject() const { reportFileError(NotAnInteger, fileName_); }
