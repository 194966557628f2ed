// Names the system takes only up to their first zero byte, and names under which something other
// than a regular file stands (a FIFO, a device, a socket, a folder): loads and saves end soundly
// and never wait for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "files_test_support.h"

using namespace filestest;

namespace {

namespace fs = std::filesystem;

constexpr int BlockedStatus = -1;

// Runs a load or a save in a child that the alarm ends after a few seconds, so that an open which
// waits for ever fails the test instead of hanging it.
Outcome withinSeconds(const std::function<Outcome()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(10);
        const Outcome outcome = body();
        const std::string message = std::to_string(outcome.status) + "\n" + outcome.output;
        if (::write(channel[1], message.data(), message.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, got);
    ::close(channel[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    Outcome outcome;
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0 || message.empty()) {
        outcome.status = BlockedStatus;
        outcome.output = "the child waited until its alarm went off or died";
        return outcome;
    }
    const std::size_t end = message.find('\n');
    outcome.status = std::stoi(message.substr(0, end));
    outcome.output = message.substr(end + 1);
    return outcome;
}

Outcome loadWithin(const std::string& name) {
    return withinSeconds([&] {
        GameState game;
        return load(name, game);
    });
}

Outcome saveWithin(const std::string& name) {
    return withinSeconds([&] { return save(sampleGame(2), name); });
}

// A socket file that nothing reads from.
void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
}

struct CutName {
    const char* label;
    std::string typed;    // the name given to the saver, zero byte and all
    std::string name;     // the file that must hold the game
    bool existed;         // whether a file stood there before
};

class ZeroByteInASavedName : public testing::TestWithParam<CutName> {};

// "BeforeASlash": the temporary file's name once began in the folder's name and, cut short by the
// zero byte, named the existing file: a thousand exclusive creations of it failed, and the save.
TEST_P(ZeroByteInASavedName, TheSaveGoesUnderTheNameUpToIt) {
    const CutName& c = GetParam();
    TempDir dir;
    if (c.existed) writeFile(dir / c.name, "the game saved before\r\n");
    const Outcome outcome = save(sampleGame(3), dir / c.typed);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{c.name});
    GameState loaded;
    ASSERT_EQ(load(dir / c.name, loaded).status, 0);
    expectLoaded(loaded, sampleGame(3));
}

INSTANTIATE_TEST_SUITE_P(Names, ZeroByteInASavedName,
                         testing::Values(CutName{"AfterTheName", std::string("GAME.IND\0P", 10), "GAME.IND", false},
                                         CutName{"BeforeASlash", std::string("STEP.IND\0P/A", 12), "STEP.IND", true},
                                         CutName{"OverAnExistingFile", std::string("OLD\0\0", 5), "OLD", true}),
                         [](const testing::TestParamInfo<CutName>& info) { return std::string(info.param.label); });

TEST(ZeroByteInAName, ANameItEmptiesIsA) {
    TempDir dir;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    const Outcome saved = save(sampleGame(4), std::string("\0H", 2));
    GameState loaded;
    const Outcome read = load(std::string("\0PX", 3), loaded);
    fs::current_path(previous);
    ASSERT_EQ(saved.status, 0) << saved.output;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"A"});
    ASSERT_EQ(read.status, 0) << read.output;
    expectLoaded(loaded, sampleGame(4));
}

TEST(ZeroByteInAName, TheLoadReadsTheNameUpToItAndReportsThatName) {
    TempDir dir;
    ASSERT_EQ(save(sampleGame(6), dir / "G.IND").status, 0);
    GameState loaded;
    ASSERT_EQ(load(dir / std::string("G.IND\0;", 7), loaded).status, 0);
    expectLoaded(loaded, sampleGame(6));

    const Outcome missing = load(dir / std::string("NONE\0G.IND", 10), loaded);
    EXPECT_EQ(missing.status, ENOENT);
    EXPECT_EQ(missing.output, reportLine(ENOENT, dir / "NONE"));
}

struct Stranger {
    const char* label;
    std::function<void(const std::string&)> make;
};

void makeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

class NoRegularFile : public testing::TestWithParam<Stranger> {};

// What stands under the template's name is read as if nothing were there.
TEST_P(NoRegularFile, LoadsAsAMissingFileWithoutWaiting) {
    TempDir dir;
    const std::string name = dir / "trizel2.ind";
    GetParam().make(name);
    const Outcome outcome = loadWithin(name);
    EXPECT_EQ(outcome.status, ENOENT) << outcome.output;
    EXPECT_EQ(outcome.output, reportLine(ENOENT, name));
}

TEST_P(NoRegularFile, IsNotSavedOntoAndStaysAsItWas) {
    TempDir dir;
    const std::string name = dir / "GAME.IND";
    GetParam().make(name);
    const std::vector<std::string> entries = dir.entries();
    struct stat before;
    ASSERT_EQ(::lstat(name.c_str(), &before), 0);
    const int expected = S_ISDIR(before.st_mode) ? EISDIR : ENXIO;
    const Outcome outcome = saveWithin(name);
    EXPECT_EQ(outcome.status, expected) << outcome.output;
    EXPECT_EQ(outcome.output, reportLine(expected, name));
    struct stat after;
    ASSERT_EQ(::lstat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.entries(), entries) << "nothing left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoRegularFile,
    testing::Values(Stranger{"Fifo", makeFifo},
                    Stranger{"LinkToAFifo",
                             [](const std::string& name) {
                                 makeFifo(name + ".FIFO");
                                 fs::create_symlink(fs::path(name + ".FIFO").filename(), name);
                             }},
                    Stranger{"Socket", makeSocket},
                    Stranger{"Folder", [](const std::string& name) { fs::create_directory(name); }}),
    [](const testing::TestParamInfo<Stranger>& info) { return std::string(info.param.label); });

TEST(NoRegularFile, AFifoWithAReaderIsNotWrittenEither) {
    TempDir dir;
    const std::string name = dir / "GAME.IND";
    makeFifo(name);
    const int reader = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Outcome outcome = saveWithin(name);
    EXPECT_EQ(outcome.status, ENXIO) << outcome.output;
    EXPECT_EQ(outcome.output, reportLine(ENXIO, name));
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "the game wrote into the FIFO";
    ::close(reader);
}

TEST(NoRegularFile, ADeviceIsNeitherReadNorWritten) {
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        if (::access(device, R_OK | W_OK) != 0) continue;
        const Outcome loaded = loadWithin(device);
        EXPECT_EQ(loaded.status, ENOENT) << device;
        EXPECT_EQ(loaded.output, reportLine(ENOENT, device));
        const Outcome saved = saveWithin(device);
        EXPECT_EQ(saved.status, ENXIO) << device;
        EXPECT_EQ(saved.output, reportLine(ENXIO, device));
    }
}

}  // namespace
