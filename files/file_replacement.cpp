// Saving by writing a new file beside the old one and renaming it over the old one when complete,
// so that a full disk or a failed write never costs the player the game saved before.
#include "files/file_replacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"

namespace {

// Closes the descriptor and removes the temporary file unless the save went through.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
    int fd = -1;
    std::string path;
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

// Devices and pipes hold no contents to lose and cannot be renamed over: they are written in place.
void writeInPlace(const FileName& fileName, std::string_view contents) {
    Descriptor file(openRetrying(fileName.str().c_str(), O_WRONLY | O_TRUNC));
    if (file.get() < 0) reportFileError(errno, fileName);
    if (!writeAll(file.get(), contents)) reportFileError(IncompleteWrite, fileName);
    if (::close(file.release()) != 0 && errno != EINTR) reportFileError(IncompleteWrite, fileName);
}

void createTemporary(TemporaryFile& temporary, const std::string& directory, const FileName& fileName,
                     mode_t mode) {
    for (unsigned attempt = 0;; ++attempt) {
        std::string path = directory + "/.trizelle-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
                           ".tmp";
        const int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0) {
            temporary.fd = fd;
            temporary.path = std::move(path);
            return;
        }
        if (errno != EEXIST || attempt == 1000) reportFileError(errno, fileName);
    }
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
    // No file can have an empty name; the system would say the same after the temporary file.
    if (fileName.empty()) reportFileError(ENOENT, fileName);
    const std::string target = realTarget(fileName.str());

    mode_t mode = 0666;
    bool keepMode = false;
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
            writeInPlace(fileName, contents);
            return;
        }
        // Writing over the old file must be allowed as if it were opened for writing: a
        // write-protected file or a directory is refused with the system's code.
        Descriptor probe(openRetrying(target.c_str(), O_WRONLY | O_NONBLOCK));
        if (probe.get() < 0) reportFileError(errno, fileName);
        mode = existing.st_mode & 07777;
        keepMode = true;
    }

    const std::string directory = directoryOf(target);
    TemporaryFile temporary;
    createTemporary(temporary, directory, fileName, mode);
    // The umask applies at creation; an existing file's own permissions are carried over.
    if (keepMode) ::fchmod(temporary.fd, mode);

    if (!writeAll(temporary.fd, contents)) reportFileError(IncompleteWrite, fileName);
    if (::fsync(temporary.fd) != 0 && errno != EINVAL) reportFileError(IncompleteWrite, fileName);
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0 && errno != EINTR) reportFileError(IncompleteWrite, fileName);
    if (::rename(temporary.path.c_str(), target.c_str()) != 0) reportFileError(errno, fileName);
    temporary.path.clear();
    syncDirectory(directory);
}
