// The resume record in the game's folder, read back when the machine joins the same room again.
#include "online/desktop/resume_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "online/room/hex_text.h"
#include "online/room/room_keys.h"
#include "online/small_file.h"
#include "texts/texts.h"

namespace {

// Far more than the longest game's log: a larger file is no record of this game.
constexpr std::size_t RecordLimit = 16 << 20;


std::string refusalText(const std::string& name, FileRefusal refusal) {
    switch (refusal) {
        case FileRefusal::None: break;
        case FileRefusal::Missing: return filled(Text::ResumeMissing, {name});
        case FileRefusal::Link: return filled(Text::ResumeLink, {name});
        case FileRefusal::NotRegular: return filled(Text::ResumeNotRegular, {name});
        case FileRefusal::TooLarge: return filled(Text::ResumeTooLarge, {name});
        case FileRefusal::Unreadable: return filled(Text::ResumeUnreadable, {name});
    }
    return {};
}

// Opens a file of the game's folder that this program makes itself, never one put there before:
// not through a link, not a FIFO, only owner-readable.
int createOwnFile(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
}

bool writeWhole(int file, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(file, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string resumeFileName(const RoomSecret& room, const std::vector<std::string>& seats) {
    const std::string base = "trizelle-" + deriveRoomKeys(room).name;
    if (seats.empty()) return base + ".resume";
    // The names as a set: any text a player typed, reduced to a few hexadecimal digits.
    std::vector<std::string> names = seats;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string joined;
    for (const std::string& name : names) joined += name + '\n';
    startSodium();
    std::array<std::uint8_t, 8> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(joined.data()),
                       joined.size(), nullptr, 0);
    return base + "-" + toHex(digest) + ".resume";
}

std::unique_ptr<ResumeFile> ResumeFile::take(const RoomSecret& room, const std::vector<std::string>& seats,
                                             std::string& error) {
    const std::string name = resumeFileName(room, seats);
    // The record is replaced whole at each writing: the lock is a file of its own, which stays.
    const std::string lockName = name + ".lock";
    const int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // A folder nobody may write in keeps no record, and so shares none: the game is played as ever.
    if (lock < 0 && (errno == EACCES || errno == EROFS)) {
        std::unique_ptr<ResumeFile> file(new ResumeFile(name, -1));
        file->read(room);
        return file;
    }
    struct stat status{};
    if (lock < 0 || ::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (lock >= 0) ::close(lock);
        error = filled(Text::ResumeLockNotRegular, {name, lockName});
        return nullptr;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(lock);
        error = held ? filled(Text::ResumeHeldElsewhere, {name}) : filled(Text::ResumeNotLocked, {name});
        return nullptr;
    }
    std::unique_ptr<ResumeFile> file(new ResumeFile(name, lock));
    file->read(room);
    return file;
}

ResumeFile::~ResumeFile() {
    if (lock_ >= 0) ::close(lock_);
}

void ResumeFile::read(const RoomSecret& room) {
    const SmallFile file = readSmallFile(name_, RecordLimit, Links::Refuse);
    if (file.refusal != FileRefusal::None) {
        trouble_ = refusalText(name_, file.refusal);
        return;
    }
    const ResumeReading reading = readResumeRecord(file.text);
    key_ = reading.record.key;
    // The key is what a record is kept for; the game itself always comes from the room's log.
    if (!reading.keyLine)
        trouble_ = filled(Text::ResumeNoReadableKey, {name_});
    else if (!key_)
        trouble_ = filled(Text::ResumeKeepsNoKey, {name_});
    else if (!reading.room || reading.record.room != room)
        trouble_ = filled(Text::ResumeOtherGame, {name_});
    else if (!reading.sound())
        trouble_ = filled(Text::ResumeDamaged, {name_});
}

void ResumeFile::warnOnce(const std::string& why) {
    if (warned_ == why) return;
    warned_ = why;
    std::fprintf(stderr, "trizelle : %s\n", why.c_str());
    std::fflush(stderr);
}

void ResumeFile::write(const ResumeRecord& record) {
    const std::string scratch = name_ + ".new";
    // Whatever is found there (a run stopped while writing, or anything else) is never opened.
    ::unlink(scratch.c_str());
    const int file = createOwnFile(scratch);
    if (file < 0) {
        warnOnce(filled(Text::ResumeNotCreated, {name_, scratch}));
        return;
    }
    // The record holds the seat's secret key: only its owner may read it, whatever the umask.
    const bool whole = ::fchmod(file, 0600) == 0 && writeWhole(file, formatResumeRecord(record));
    ::close(file);
    if (!whole) {
        ::unlink(scratch.c_str());
        warnOnce(filled(Text::ResumeNotWhole, {name_}));
        return;
    }
    if (std::rename(scratch.c_str(), name_.c_str()) != 0) {
        ::unlink(scratch.c_str());
        warnOnce(filled(Text::ResumeNotPut, {name_}));
    }
}
