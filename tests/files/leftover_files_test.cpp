// A save takes away the temporary files that killed saves left in its folder, and only those.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files_test_support.h"

using namespace filestest;

namespace {

// A process that has ended and been waited for: its number names no process for a while.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::string temporary(pid_t owner, int attempt) {
    return ".trizelle-" + std::to_string(owner) + "-" + std::to_string(attempt) + ".tmp";
}

TEST(LeftoverFiles, OnlyThoseOfProcessesThatAreGoneAreTakenAway) {
    TempDir dir;
    const pid_t gone = endedProcess();
    const pid_t living = ::getppid();
    const std::vector<std::string> kept{temporary(living, 0), ".trizelle-notes.tmp", ".trizelle-12-.tmp",
                                        ".trizelle--3.tmp", ".trizelle-7x-1.tmp", "trizelle-" + std::to_string(gone) + "-0.tmp"};
    for (const std::string& name : kept) writeFile(dir / name, "kept");
    writeFile(dir / temporary(gone, 0), "half a game");
    writeFile(dir / temporary(gone, 41), "half a game");
    // This process leaves none between two saves: one under its number is an older process's.
    writeFile(dir / temporary(::getpid(), 2), "half a game");

    ASSERT_EQ(save(sampleGame(2), dir / "NEW.IND").status, 0);
    std::vector<std::string> expected = kept;
    expected.push_back("NEW.IND");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
    for (const std::string& name : kept) EXPECT_EQ(readFile(dir / name), "kept") << name;
}

TEST(LeftoverFiles, AreTakenAwayOnlyInTheFolderSavedInto) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "OTHER");
    const pid_t gone = endedProcess();
    writeFile(dir / ("OTHER/" + temporary(gone, 0)), "half a game");
    writeFile(dir / temporary(gone, 1), "half a game");
    ASSERT_EQ(save(sampleGame(3), dir / "OTHER/G.IND").status, 0);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{temporary(gone, 1), "OTHER"}));
    EXPECT_EQ(std::filesystem::exists(dir.path() / "OTHER" / temporary(gone, 0)), false);
}

}  // namespace
