// Saving by writing a new file beside the old one and putting it in the old one's place when
// complete, so that a full disk, a failed write or a killed game never costs the player the game
// saved before, and a killed save leaves nothing behind.
#include "files/file_replacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"
#include "files/system_file_name.h"
#include "platform/machine.h"

namespace {

// What the system itself answers when a FIFO without a reader or a socket is opened for writing
// without waiting; the game gives the same answer for every name that is no regular file.
constexpr int NotARegularFile = ENXIO;

constexpr std::string_view TemporaryPrefix = ".trizelle-";
constexpr std::string_view TemporarySuffix = ".tmp";
// Each attempt tries a name of its own; only files left by hand under such names can be in the way.
constexpr unsigned MaxAttempts = 1000;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The new contents on their way into place: an open file, and the name it has in the folder once
// it has one. Whatever stops the save before the end takes the name away again.
class TemporaryFile {
public:
    explicit TemporaryFile(int folder) : folder_(folder) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!name.empty()) ::unlinkat(folder_, name.c_str(), 0);
    }
    Descriptor file;
    std::string name;

private:
    int folder_;
};

int openRetrying(int folder, const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::openat(folder, path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) { return openRetrying(AT_FDCWD, path, flags, mode); }

// True when every byte went out; a short write that cannot be completed is a full disk.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A name that leads through a symbolic link saves into the file the link names, as writing into
// the file directly would, and the link itself stays.
std::string realTarget(const std::string& name) {
    struct stat link;
    if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return name;
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) == nullptr) return name;
    return resolved;
}

std::string temporaryName(pid_t owner, unsigned attempt) {
    return std::string(TemporaryPrefix) + std::to_string(owner) + "-" + std::to_string(attempt) +
           std::string(TemporarySuffix);
}

// The process that named a temporary file, or 0 when the name is none of the game's.
pid_t ownerOf(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix)) return 0;
    name.remove_prefix(TemporaryPrefix.size());
    name.remove_suffix(TemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
    long owner = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == dash) continue;
        if (name[i] < '0' || name[i] > '9') return 0;
        if (i < dash && owner < INT_MAX / 10) owner = owner * 10 + (name[i] - '0');
    }
    return static_cast<pid_t>(owner);
}

// This process keeps no temporary file from one save to the next, so one under its own number was
// left by an earlier process that had the same number.
bool ownerIsGone(pid_t owner) {
    if (owner == ::getpid()) return true;
    return ::kill(owner, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files that saves of games killed in the middle left in the folder.
void removeLeftovers(const std::string& directory, int folder) {
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t owner = ownerOf(entry->d_name);
        if (owner > 0 && ownerIsGone(owner)) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(listing);
}

// An existing file under the name must be one the game may write over: a regular file that could
// be opened for writing. Answers whether there is one, and its permissions.
bool existingFile(const std::string& target, const FileName& name, mode_t& mode) {
    struct stat existing;
    if (::stat(target.c_str(), &existing) != 0) return false;
    if (!S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) reportFileError(NotARegularFile, name);
    // Not waiting, in case a FIFO took the file's place since; a folder is refused with the
    // system's own code, and so is a write-protected file.
    Descriptor probe(openRetrying(target.c_str(), O_WRONLY | O_NONBLOCK));
    if (probe.get() < 0) reportFileError(errno == ENXIO ? NotARegularFile : errno, name);
    if (::fstat(probe.get(), &existing) != 0) reportFileError(errno, name);
    if (!S_ISREG(existing.st_mode)) reportFileError(NotARegularFile, name);
    mode = existing.st_mode & 07777;
    return true;
}

void writeAndSync(int fd, std::string_view contents, const FileName& name) {
    if (!writeAll(fd, contents)) reportFileError(IncompleteWrite, name);
    if (::fsync(fd) != 0 && errno != EINVAL) reportFileError(IncompleteWrite, name);
}

void closeWritten(Descriptor& file, const FileName& name) {
    if (::close(file.release()) != 0 && errno != EINTR) reportFileError(IncompleteWrite, name);
}

// Gives an unnamed file a name; false when the system cannot, with errno set.
bool linkUnnamed(int fd, int folder, const char* path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, path, AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    return ::linkat(fd, "", folder, path, AT_EMPTY_PATH) == 0;
}

// The contents written whole into a file that has no name, so that a process killed meanwhile
// leaves nothing; only then does it get a name: the game file's own when there is none yet, else a
// temporary one renamed over the old file at once. False when this system or file system has no
// unnamed files; nothing has been changed then.
bool replaceThroughUnnamedFile(int folder, const std::string& target, bool replacing, mode_t mode,
                               std::string_view contents, const FileName& name) {
    TemporaryFile temporary(folder);
    temporary.file.reset(openRetrying(folder, ".", O_WRONLY | O_TMPFILE, mode));
    if (temporary.file.get() < 0) return false;
    if (replacing) ::fchmod(temporary.file.get(), mode);
    writeAndSync(temporary.file.get(), contents, name);

    if (!replacing) {
        if (linkUnnamed(temporary.file.get(), AT_FDCWD, target.c_str())) {
            closeWritten(temporary.file, name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    for (unsigned attempt = 0;; ++attempt) {
        std::string candidate = temporaryName(::getpid(), attempt);
        if (linkUnnamed(temporary.file.get(), folder, candidate.c_str())) {
            temporary.name = std::move(candidate);
            break;
        }
        if (errno != EEXIST || attempt == MaxAttempts) return false;
    }
    closeWritten(temporary.file, name);
    if (::renameat(folder, temporary.name.c_str(), AT_FDCWD, target.c_str()) != 0) reportFileError(errno, name);
    temporary.name.clear();
    return true;
}

// Where no file can be unnamed: a temporary file under a name of its own, renamed over the old one.
void replaceThroughNamedFile(int folder, const std::string& target, bool replacing, mode_t mode,
                             std::string_view contents, const FileName& name) {
    TemporaryFile temporary(folder);
    for (unsigned attempt = 0;; ++attempt) {
        std::string candidate = temporaryName(::getpid(), attempt);
        const int fd = openRetrying(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0) {
            temporary.file.reset(fd);
            temporary.name = std::move(candidate);
            break;
        }
        if (errno != EEXIST || attempt == MaxAttempts) reportFileError(errno, name);
    }
    if (replacing) ::fchmod(temporary.file.get(), mode);
    writeAndSync(temporary.file.get(), contents, name);
    closeWritten(temporary.file, name);
    if (::renameat(folder, temporary.name.c_str(), AT_FDCWD, target.c_str()) != 0) reportFileError(errno, name);
    temporary.name.clear();
}

void syncDirectory(const std::string& directory) {
    // Some file systems refuse to sync a directory; the rename itself has gone through by then.
    const int fd = openRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void replaceFileContents(const FileName& fileName, std::string_view contents) {
    const FileName name(systemFileName(fileName));
    // No file can have an empty name; the system would say the same after the temporary file.
    if (name.empty()) reportFileError(ENOENT, name);
    const std::string target = realTarget(platform::fileNameForWriting(name.str()));

    // The umask applies at creation; an existing file's own permissions are carried over.
    mode_t mode = 0666;
    const bool replacing = existingFile(target, name, mode);

    const std::string directory = directoryOf(target);
    Descriptor folder(openRetrying(directory.c_str(), O_PATH | O_DIRECTORY));
    if (folder.get() < 0) reportFileError(errno, name);
    removeLeftovers(directory, folder.get());
    if (!replaceThroughUnnamedFile(folder.get(), target, replacing, mode, contents, name))
        replaceThroughNamedFile(folder.get(), target, replacing, mode, contents, name);
    syncDirectory(directory);
}
