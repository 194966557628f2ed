// A save that fails reports the error, ends the game with its number, and never harms the old file.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/game_file.h"
#include "files_test_support.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"

using namespace filestest;

namespace {

const std::string OldGame = "*Ne pas modifier*\r\nthe game saved before\r\n";

// `label` becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores. `status` is checked twice: as the status the save ends with and as the
// number in its report line.
struct FailureCase {
    const char* label;
    const char* name;  // relative to the folder, which holds OLD.IND and a plain file "plain"
    int status;
};

class SaveFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailure, ReportsTheSystemsCodeAndLeavesEverythingAsItWas) {
    const FailureCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "OLD.IND", OldGame);
    writeFile(dir / "plain", "plain");
    std::filesystem::create_directory(dir.path() / "FOLDER.IND");
    const std::string name = dir / c.name;

    const Outcome outcome = save(sampleGame(3), name);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.output, reportLine(c.status, name));
    // The exact listing catches a temporary file left behind as well as a lost entry.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"FOLDER.IND", "OLD.IND", "plain"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "FOLDER.IND"));
    EXPECT_EQ(readFile(dir / "OLD.IND"), OldGame);
    EXPECT_EQ(readFile(dir / "plain"), "plain");
}

// A trailing slash does not change the kind of error: "absent/" still fails as a missing folder,
// "FOLDER.IND/" as an existing one.
INSTANTIATE_TEST_SUITE_P(Names, SaveFailure,
                         testing::Values(FailureCase{"MissingFolder", "absent/GAME.IND", ENOENT},
                                         FailureCase{"FolderAsName", "FOLDER.IND", EISDIR},
                                         FailureCase{"FolderAsNameWithSlash", "FOLDER.IND/", EISDIR},
                                         FailureCase{"ThroughAPlainFile", "plain/GAME.IND", ENOTDIR},
                                         FailureCase{"MissingFolderWithSlash", "absent/", ENOENT}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

// A device is no game file: it is not written in place, full or not.
TEST(SaveFailure, DeviceThatIsAlwaysFullIsNoGameFile) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    const Outcome outcome = save(sampleGame(2), "/dev/full");
    // A write to this device would fail with ENOSPC, so ENXIO shows that the save was refused for
    // what the name stands for.
    EXPECT_EQ(outcome.status, ENXIO);
    EXPECT_EQ(outcome.output, reportLine(ENXIO, "/dev/full"));
}

TEST(SaveFailure, WriteProtectedFileOrFolderIsRefusedWhenPermissionsApply) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    TempDir dir;
    writeFile(dir / "OLD.IND", OldGame);
    // The folder itself stays writable, so renaming a new file over this one would succeed; EACCES
    // shows that the old file's own mode counts.
    ASSERT_EQ(::chmod((dir / "OLD.IND").c_str(), 0444), 0);
    Outcome outcome = save(sampleGame(2), dir / "OLD.IND");
    EXPECT_EQ(outcome.status, EACCES);
    EXPECT_EQ(readFile(dir / "OLD.IND"), OldGame);

    std::filesystem::create_directory(dir.path() / "locked");
    // Mode 0555 forbids creating files but still lets the folder be listed, which the emptiness
    // check below needs.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);
    outcome = save(sampleGame(2), dir / "locked/NEW.IND");
    EXPECT_EQ(outcome.status, EACCES);
    EXPECT_EQ(outcome.output, reportLine(EACCES, dir / "locked/NEW.IND"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "locked"));
}

// Runs the save in a child whose files may not grow beyond `limit` bytes; answers its status
// and what it printed.
Outcome saveWithFileSizeLimit(const std::string& name, rlim_t limit, const std::string& outputFile) {
    // The size limit, the ignored signal and the redirected output belong to the process, so a
    // child keeps them away from the other tests.
    const pid_t child = ::fork();
    if (child == 0) {
        // The limit set below holds for this file too, so the report line must fit within it.
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        // By default this signal kills a process that writes past the limit; when it is ignored,
        // the write fails with EFBIG and the save can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        const StoredGame game = sampleGame(6);
        const int status = headless::runScript("", [&] {
            platform::openSurface();
            saveGame(game, FileName(name));
        });
        ::_exit(status);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    Outcome outcome;
    // An exit status lies between 0 and 255, so -1 for a child ended by a signal matches no
    // expected status.
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    outcome.output = readFile(outputFile);
    return outcome;
}

TEST(SaveFailure, FullDiskGivesAnIncompleteWriteAndKeepsTheOldGame) {
    TempDir dir;
    // The captured output gets a folder of its own, or it would show up in the listing of `dir`.
    TempDir outputDir;
    writeFile(dir / "OLD.IND", OldGame);
    const Outcome outcome = saveWithFileSizeLimit(dir / "OLD.IND", 1000, outputDir / "stdout");
    // The system's code here is EFBIG, and ENOSPC on the full file system further down; both must
    // come out as 101.
    EXPECT_EQ(outcome.status, 101);
    EXPECT_EQ(outcome.output, reportLine(101, dir / "OLD.IND"));
    EXPECT_EQ(readFile(dir / "OLD.IND"), OldGame);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.IND"});
}

TEST(SaveFailure, FullDiskOnANewNameLeavesNothingBehind) {
    TempDir dir;
    TempDir outputDir;
    const Outcome outcome = saveWithFileSizeLimit(dir / "NEW.IND", 1000, outputDir / "stdout");
    EXPECT_EQ(outcome.status, 101);
    EXPECT_EQ(outcome.output, reportLine(101, dir / "NEW.IND"));
    EXPECT_TRUE(dir.entries().empty());
}

// In a child with a mount namespace of its own, mounts a file system of a few kilobytes over
// `where`, saves an old game there, fills the rest, then saves again. Answers a verdict line, or
// nothing when this machine lets no test mount a file system.
std::string saveOnAFullFileSystem(const std::filesystem::path& where, const std::string& verdictFile) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The mounts are made private first, since a shared mount would carry the small file
        // system over to the parent's namespace. Status 3 makes the caller skip the test.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=8k") != 0)
            ::_exit(3);
        const std::string name = (where / "OLD.IND").string();
        writeFile(name, OldGame);
        const int fd = ::open((where / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(512, 'f');
        // Whole blocks go first, then single bytes use up what is left. With 4 KiB pages, 8k is
        // two pages: the old game takes one, the filler gets eight blocks of 512 bytes, and the
        // ninth write fails.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);

        const Outcome outcome = save(sampleGame(4), name);
        std::string verdict = "status " + std::to_string(outcome.status) + "; " + outcome.output;
        // The check runs in the child because the mount is visible only in its namespace and goes
        // away with it.
        verdict += readFile(name) == OldGame ? "old game kept;" : "old game changed;";
        for (const auto& entry : std::filesystem::directory_iterator(where))
            verdict += " " + entry.path().filename().string();
        // The verdict must lie outside `where`, which is full and which the parent sees without
        // the mount.
        writeFile(verdictFile, verdict);
        ::_exit(0);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) return "";
    return readFile(verdictFile);
}

TEST(SaveFailure, FileSystemWithNoRoomLeftKeepsTheOldGame) {
    TempDir dir;
    TempDir outputDir;
    const std::string verdict = saveOnAFullFileSystem(dir.path(), outputDir / "verdict");
    if (verdict.empty()) GTEST_SKIP() << "cannot mount a small file system here";
    // Entries come in the file system's order.
    EXPECT_TRUE(verdict == "status 101; " + reportLine(101, dir / "OLD.IND") + "old game kept; OLD.IND filler" ||
                verdict == "status 101; " + reportLine(101, dir / "OLD.IND") + "old game kept; filler OLD.IND")
        << verdict;
}

}  // namespace
