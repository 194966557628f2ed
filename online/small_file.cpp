// Small files the online game reads (a resume record, a server's authorities): read without ever
// waiting on them, only when they are regular files of a sensible size.
#include "online/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

FileRefusal openFailure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return FileRefusal::Missing;
        case ELOOP: return FileRefusal::Link;
        case ENXIO:
        case EISDIR:
        case ENODEV: return FileRefusal::NotRegular;
        default: return FileRefusal::Unreadable;
    }
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

SmallFile readSmallFile(const std::string& path, std::size_t limit, Links links) {
    SmallFile file;
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const FileHandle handle(::open(path.c_str(), flags));
    if (handle.get() < 0) {
        file.refusal = openFailure(errno);
        return file;
    }
    struct stat status{};
    if (::fstat(handle.get(), &status) != 0) {
        file.refusal = FileRefusal::Unreadable;
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.refusal = FileRefusal::NotRegular;
        return file;
    }
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit) {
        file.refusal = FileRefusal::TooLarge;
        return file;
    }
    // The file may grow while it is read: one byte past the limit is enough to know.
    char chunk[65536];
    while (file.text.size() <= limit) {
        const ssize_t n = ::read(handle.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.refusal = FileRefusal::Unreadable;
            file.text.clear();
            return file;
        }
        if (n == 0) break;
        file.text.append(chunk, static_cast<std::size_t>(n));
    }
    if (file.text.size() > limit) {
        file.refusal = FileRefusal::TooLarge;
        file.text.clear();
    }
    return file;
}
