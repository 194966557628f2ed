// Saving into trouble: a full disk, a read-only folder, a name that is a folder or lies in a
// missing folder. The game must end with the error's report and status, and the game saved
// before must stay byte for byte what it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "child_process.h"
#include "work_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// A new two-player game with the given names, saved under `fileName`; nothing after the save, so
// a save that goes through ends the run with status 0 when the script runs out.
std::string saveScript(const std::string& first, const std::string& second, const std::string& fileName) {
    return "menu 1\ntype " + first + "\nkey down\ntype " + second +
           "\nclick 315 347\nclick 315 347\nmenu 2\ntype " + fileName + "\nclick 265 347\nwait 2000\n";
}

std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::string describe(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += " " + n;
    return text.empty() ? " (nothing)" : text;
}

// What a failed save must leave: its status, one report line that names the number, and the
// folder it saved into exactly as it was.
std::string judgeFailedSave(const ChildResult& run, int expectedStatus, const fs::path& folder,
                            const std::set<std::string>& before, const fs::path& oldFile,
                            const std::optional<std::string>& oldBytes) {
    std::string faults;
    if (run.status != expectedStatus)
        faults += "status " + std::to_string(run.status) + " instead of " + std::to_string(expectedStatus) + "; ";
    const std::regex report("[^\n]*\\b" + std::to_string(expectedStatus) + "\\b[^\n]*\n");
    if (!std::regex_match(run.out, report)) faults += "report \"" + run.out + "\"; ";
    if (fs::exists(folder)) {
        const std::set<std::string> after = listing(folder);
        if (after != before) faults += "the folder held" + describe(before) + " and now holds" + describe(after) + "; ";
    } else if (!before.empty()) {
        faults += "the folder has gone; ";
    }
    if (oldBytes) {
        if (!fs::is_regular_file(oldFile))
            faults += "the game saved before has gone; ";
        else if (readBytes(oldFile) != *oldBytes)
            faults += "the game saved before has changed; ";
    }
    return faults;
}

// Saves a first game as `name` and gives its bytes, or throws.
std::string saveOldGame(const fs::path& folder, const std::string& name) {
    const ChildResult run = runHeadless(folder, saveScript("Ancien", "Vieux", name));
    if (run.status != 0 || !fs::is_regular_file(folder / name))
        throw std::runtime_error("the first save as " + name + " ended with status " + std::to_string(run.status));
    return readBytes(folder / name);
}

std::string saveNewGameInto(const fs::path& folder, const fs::path& target, const std::string& name, int expected,
                            const std::function<void()>& beforeExec = {}) {
    const std::optional<std::string> old =
        fs::is_regular_file(folder / name) ? std::optional<std::string>(readBytes(folder / name)) : std::nullopt;
    const std::set<std::string> before = fs::exists(target) ? listing(target) : std::set<std::string>{};
    const ChildResult run = runHeadless(folder, saveScript("Nouveau", "Neuf", name), beforeExec);
    return judgeFailedSave(run, expected, target, before, folder / name, old);
}

void mountTmpfs(const fs::path& at, const std::string& options) {
    fs::create_directory(at);
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
        throw std::runtime_error("cannot mount a small file system: " + std::string(std::strerror(errno)));
}

// Fills a file system to the last byte.
void fillUp(const fs::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

// Whether the unprivileged user can reach and start the game (a build under a private home folder
// would stop it before the save is tried).
bool nobodyCanRunTheGame() {
    const pid_t pid = fork();
    if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && access(TRIZELLE_HEADLESS, X_OK) == 0 ? 0 : 1);
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

class SaveFault : public ::testing::Test {
protected:
    WorkFolder folder{"save-fault"};
    const fs::path& dir() const { return folder.path(); }
};

TEST_F(SaveFault, AFullDiskEndsWith101AndKeepsTheOldGame) {
    const fs::path disk = dir() / "DISK";
    const auto verdict = inOwnMountNamespace([&] {
        mountTmpfs(disk, "size=64k");
        saveOldGame(dir(), "DISK/GAME.IND");
        fillUp(disk / "FILL");
        return saveNewGameInto(dir(), disk, "DISK/GAME.IND", 101);
    });
    if (!verdict) GTEST_SKIP() << "no mount namespace on this machine (the file size limit case still runs)";
    EXPECT_EQ(*verdict, "");
}

TEST_F(SaveFault, AFileSizeLimitEndsWith101AndKeepsTheOldGame) {
    saveOldGame(dir(), "GAME.IND");
    // The limit lets the first kilobyte of the new file through, then refuses the rest.
    const std::string verdict = saveNewGameInto(dir(), dir(), "GAME.IND", 101, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(verdict, "");
}

TEST_F(SaveFault, AReadOnlyFileSystemEndsWithItsErrorAndKeepsTheOldGame) {
    const fs::path disk = dir() / "RO";
    const auto verdict = inOwnMountNamespace([&] {
        mountTmpfs(disk, "size=256k");
        saveOldGame(dir(), "RO/GAME.IND");
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("cannot make the file system read-only: ") + std::strerror(errno);
        return saveNewGameInto(dir(), disk, "RO/GAME.IND", EROFS);
    });
    if (!verdict) GTEST_SKIP() << "no mount namespace on this machine";
    EXPECT_EQ(*verdict, "");
}

TEST_F(SaveFault, AFolderWithoutWritePermissionEndsWithItsErrorAndKeepsTheOldGame) {
    const bool root = geteuid() == 0;
    if (root && !nobodyCanRunTheGame()) GTEST_SKIP() << "the unprivileged user cannot reach the game here";
    const fs::path locked = dir() / "LOCKED";
    fs::create_directory(locked);
    saveOldGame(dir(), "LOCKED/GAME.IND");
    // The old file itself may be written: only the folder refuses new files.
    fs::permissions(locked / "GAME.IND", fs::perms(0666));
    fs::permissions(dir(), fs::perms(0755));
    fs::permissions(locked, fs::perms(0555));
    // Permissions do not bind root: the program then runs as the unprivileged user "nobody".
    const std::string verdict = saveNewGameInto(dir(), locked, "LOCKED/GAME.IND", EACCES, [root] {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(122);
    });
    fs::permissions(locked, fs::perms(0755));
    EXPECT_EQ(verdict, "");
}

// Sets the immutable flag of a folder for as long as it lives, so that the folder can be removed
// whatever becomes of the test.
class ImmutableFlag {
public:
    explicit ImmutableFlag(const fs::path& folder) : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        int flags = 0;
        if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        set_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFlag() {
        int flags = 0;
        if (set_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) close(fd_);
    }
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;
    bool set() const { return set_; }

private:
    int fd_;
    bool set_ = false;
};

// Not even root may add a file to an immutable folder.
TEST_F(SaveFault, AnImmutableFolderEndsWithItsErrorAndKeepsTheOldGame) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a folder immutable";
    const fs::path locked = dir() / "FROZEN";
    fs::create_directory(locked);
    saveOldGame(dir(), "FROZEN/GAME.IND");
    const ImmutableFlag frozen(locked);
    if (!frozen.set()) GTEST_SKIP() << "the file system here has no immutable flag";
    EXPECT_EQ(saveNewGameInto(dir(), locked, "FROZEN/GAME.IND", EPERM), "");
}

TEST_F(SaveFault, ANameThatIsAFolderEndsWithItsErrorAndLeavesTheFolder) {
    fs::create_directory(dir() / "DIR.IND");
    writeBytes(dir() / "DIR.IND" / "inside", "kept");
    const std::set<std::string> before = listing(dir());
    const ChildResult run = runHeadless(dir(), saveScript("Nouveau", "Neuf", "DIR.IND"));
    EXPECT_EQ(judgeFailedSave(run, EISDIR, dir(), before, dir() / "DIR.IND" / "inside", std::string("kept")), "");
    EXPECT_TRUE(fs::is_directory(dir() / "DIR.IND"));
}

TEST_F(SaveFault, ANameInAMissingFolderEndsWithError2AndCreatesNothing) {
    const std::set<std::string> before = listing(dir());
    const ChildResult run = runHeadless(dir(), saveScript("Nouveau", "Neuf", "NOPE/GAME.IND"));
    EXPECT_EQ(judgeFailedSave(run, ENOENT, dir(), before, {}, std::nullopt), "");
    EXPECT_FALSE(fs::exists(dir() / "NOPE"));
}

// The same script saves soundly where nothing is wrong: the faults above are what make it fail.
TEST_F(SaveFault, TheSameSaveGoesThroughWhenNothingIsWrong) {
    const std::string old = saveOldGame(dir(), "GAME.IND");
    const ChildResult run = runHeadless(dir(), saveScript("Nouveau", "Neuf", "GAME.IND"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    const std::string now = readBytes(dir() / "GAME.IND");
    EXPECT_NE(now, old);
    EXPECT_NE(now.find("Nouveau\r\nNeuf\r\n"), std::string::npos);
    EXPECT_EQ(listing(dir()), (std::set<std::string>{"GAME.IND", "trizel2.ind"}));
}

}  // namespace
}  // namespace reliability
