// Small files of the online game read without waiting on them: only a regular file of sensible
// size, and the server's authorities read so by the connection itself.
#include "online/small_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "online/room_connection.h"
#include "tests/online/nats_server.h"
#include "tests/support/child_within.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::inChildWithin;

// One row of the table: `make` gets a path inside a fresh folder and puts there what is to be
// read, or nothing at all. A refused case leaves `text` out, since a refusal must come with empty
// text.
struct FileCase {
    const char* what;
    std::function<void(const fs::path& file)> make;
    Links links;
    FileRefusal refusal;
    std::string text = {};  // what is read when nothing is refused
};

class SmallFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(SmallFiles, AreReadOnlyWhenRegularAndSmall) {
    const testsupport::ScratchFolder folder("small-file");
    const fs::path file = folder.path() / "file";
    GetParam().make(file);
    // The read is done in a child with a time limit, because opening a FIFO that has no writer, or
    // reading a device without end, would otherwise block the whole test program. The child's
    // status is 0 only when both the refusal and the text are as expected.
    const int status = inChildWithin([&] {
        const SmallFile read = readSmallFile(file.string(), 100, GetParam().links);
        // The case's text is asked for only when nothing was refused; after a refusal even a
        // partly read text fails the case.
        const bool text = read.text == (read.refusal == FileRefusal::None ? GetParam().text : "");
        return read.refusal == GetParam().refusal && text;
    });
    EXPECT_EQ(status, 0) << "-1: it hung";
}

// Sixteen characters, well under the limit of 100, so in the link cases only the handling of links
// decides the outcome.
const std::string Pem = "-----BEGIN-----\n";
void writePem(const fs::path& file) { testsupport::writeFile(file, Pem); }

// The limit is inclusive: 100 characters are read whole and 101 are refused. The FIFO, folder and
// device cases use `Links::Follow`, so that what is refused is the kind of file reached and not a
// link on the way. Each `what` becomes part of a test name, which must be made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallFiles,
    ::testing::Values(
        FileCase{"regular", writePem, Links::Refuse, FileRefusal::None, Pem},
        FileCase{"at_the_limit", [](const fs::path& f) { testsupport::writeFile(f, std::string(100, 'x')); },
                 Links::Refuse, FileRefusal::None, std::string(100, 'x')},
        FileCase{"over_the_limit", [](const fs::path& f) { testsupport::writeFile(f, std::string(101, 'x')); },
                 Links::Refuse, FileRefusal::TooLarge},
        FileCase{"missing", [](const fs::path&) {}, Links::Follow, FileRefusal::Missing},
        FileCase{"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, Links::Follow,
                 FileRefusal::NotRegular},
        FileCase{"folder", [](const fs::path& f) { fs::create_directory(f); }, Links::Follow, FileRefusal::NotRegular},
        FileCase{"link_to_dev_zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, Links::Follow,
                 FileRefusal::NotRegular},
        FileCase{"link_refused", [](const fs::path& f) {
                     // The link's target is a bare name, "file.real", which is resolved from the
                     // link's own folder.
                     writePem(f.string() + ".real");
                     fs::create_symlink(f.filename().string() + ".real", f);
                 },
                 Links::Refuse, FileRefusal::Link},
        FileCase{"link_followed", [](const fs::path& f) {
                     // The same link as in the refused case; only the `Links` value differs, and
                     // the target's text is expected.
                     writePem(f.string() + ".real");
                     fs::create_symlink(f.filename().string() + ".real", f);
                 },
                 Links::Follow, FileRefusal::None, Pem}),
    [](const auto& info) { return std::string(info.param.what); });

// The connection reads the authorities itself: a FIFO given for them ends the connecting at once,
// even to a server that is not there.
TEST(RoomConnectionTest, AuthoritiesInAFifoEndTheConnectingAtOnce) {
    const testsupport::ScratchFolder folder("authorities-fifo");
    const fs::path fifo = folder.path() / "authorities.pem";
    // Nobody opens the FIFO for writing, so a plain blocking open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int status = inChildWithin([&] {
        ConnectionSettings settings;
        settings.servers = {"tls://127.0.0.1:" + std::to_string(onlinetest::freePort())};
        settings.caFile = fifo.string();
        std::string error;
        // Failing to open is not enough, as no server is there either: the error must name the
        // authorities, which shows that the file ended the attempt.
        return !RoomConnection::open(settings, error) && error.find("authorities") != std::string::npos;
    });
    EXPECT_EQ(status, 0) << "-1: it hung";
}

}  // namespace
