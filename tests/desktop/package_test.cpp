// The Debian package cpack makes of the install layout, unpacked into a scratch root: every file
// where the desktop looks for it, metadata the desktop's own checkers accept, and a launcher that
// finds the game from where the package put it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "process.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

// Builds the Debian package once for the whole suite, unpacks it without installing it, and checks
// the unpacked tree. The suite setup leaves its results in static members, since each test gets a
// fixture object of its own; the per-test setup then stops a test before its body when packing or
// unpacking failed. Commands go through one helper that returns the exit status with the log text,
// so a failing check can print what the tool said.
struct Ran {
    int status = -1;
    std::string output;
};

// Makes the package once, from the build these tests run in, and unpacks it.
class Package : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = new ScratchFolder;
        const fs::path out = scratch_->folder("out");
        made_ = run({TRIZELLE_CPACK, "-G", "DEB", "--config", std::string(TRIZELLE_BINARY_DIR) + "/CPackConfig.cmake",
                     "-B", out.string()},
                    "cpack");
        for (const auto& entry : fs::directory_iterator(out)) {
            if (entry.path().extension() == ".deb") debs_.push_back(entry.path());
        }
        root_ = scratch_->folder("root");
        // Extraction alone runs none of the package's install scripts. With no package or several,
        // this is skipped, and SetUp reports the count before it looks at the unpacking.
        if (debs_.size() == 1) unpacked_ = run({"dpkg-deb", "-x", debs_[0].string(), root_.string()}, "unpack");
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(made_.status, 0) << made_.output;
        ASSERT_EQ(debs_.size(), 1u) << made_.output;
        ASSERT_EQ(unpacked_.status, 0) << unpacked_.output;
    }

    // Needs scratch_ to exist, as the log is kept there; a repeated name overwrites the earlier
    // log. Standard error lands in the same log, so a test for exact output also rejects warnings.
    // A program that cannot be started gives 127.
    static Ran run(const std::vector<std::string>& command, const std::string& name,
                   const std::vector<std::string>& unset = {}) {
        Launch launch;
        launch.command = command;
        launch.unset = unset;
        // LeakSanitizer would otherwise turn leaks found at exit into a failing status and extra
        // output.
        launch.environment = {"ASAN_OPTIONS=detect_leaks=0"};
        launch.output = (scratch_->path() / (name + ".log")).string();
        Ran ran;
        ran.status = runToEnd(launch);
        ran.output = readFile(launch.output);
        return ran;
    }
    static std::string field(const std::string& name) {
        const Ran ran = run({"dpkg-deb", "--field", debs_[0].string(), name}, "field");
        return ran.output;
    }

    static inline ScratchFolder* scratch_ = nullptr;
    static inline Ran made_;
    static inline Ran unpacked_;
    static inline std::vector<fs::path> debs_;
    static inline fs::path root_;
};

bool executable(const fs::path& path) {
    struct stat info {};
    // stat follows symbolic links. The bit tested is the one for other users: mode 0755 passes,
    // 0750 does not.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH) != 0;
}

TEST_F(Package, IsTheGameWithTheLibrariesItNeeds) {
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest open.
    EXPECT_EQ(debs_[0].filename().string().rfind("trizelle_" TRIZELLE_VERSION "_", 0), 0u) << debs_[0];
    EXPECT_EQ(field("Package"), "trizelle\n");
    EXPECT_EQ(field("Version"), TRIZELLE_VERSION "\n");
    EXPECT_EQ(field("Section"), "games\n");
    EXPECT_NE(field("Depends").find("libsdl2-2.0-0"), std::string::npos) << field("Depends");
}

TEST_F(Package, PutsEveryFileWhereTheDesktopLooks) {
    const fs::path usr = root_ / "usr";
    EXPECT_TRUE(executable(usr / "bin/trizelle"));
    EXPECT_EQ(readFile(usr / "bin/trizelle").rfind("#!/bin/sh\n", 0), 0u) << "bin/trizelle is the launcher";
    EXPECT_TRUE(executable(usr / "libexec/trizelle/trizelle"));
    EXPECT_TRUE(executable(usr / "bin/trizelle-engine"));
    EXPECT_EQ(readFile(usr / "share/trizelle/trizel2.ind"), readFile(TRIZELLE_TEMPLATE));

    // The entry's Exec is found on the PATH (/usr/bin) and its Icon in the hicolor theme.
    const std::string entry = readFile(usr / "share/applications/trizelle.desktop");
    std::smatch found;
    // The leading newline keeps TryExec= from matching, and the group stops at a space, so
    // "Exec=game %f" yields "game". The matches point into entry, which must outlive them.
    ASSERT_TRUE(std::regex_search(entry, found, std::regex("\nExec=([^ \n]+)")));
    EXPECT_TRUE(executable(usr / "bin" / found[1].str())) << found[1];
    ASSERT_TRUE(std::regex_search(entry, found, std::regex("\nIcon=([^\n]+)")));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor/128x128/apps" / (found[1].str() + ".png"))) << found[1];
}

TEST_F(Package, MetainfoNamesTheDesktopEntryBesideIt) {
    std::vector<fs::path> metainfo;
    for (const auto& entry : fs::directory_iterator(root_ / "usr/share/metainfo")) metainfo.push_back(entry.path());
    ASSERT_EQ(metainfo.size(), 1u);
    const std::string text = readFile(metainfo[0]);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex("<id>([^<]+)</id>")));
    EXPECT_EQ(metainfo[0].filename().string(), found[1].str() + ".metainfo.xml");
    ASSERT_TRUE(std::regex_search(text, found, std::regex("<launchable type=\"desktop-id\">([^<]+)</launchable>")));
    EXPECT_TRUE(fs::is_regular_file(root_ / "usr/share/applications" / found[1].str())) << found[1];
}

TEST_F(Package, MetadataPassesTheDesktopsOwnChecks) {
    const fs::path entry = root_ / "usr/share/applications/trizelle.desktop";
    const Ran desktop = run({"desktop-file-validate", entry.string()}, "desktop-file-validate");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // The validator can print warnings and still exit with 0, so the output has to be empty too.
    EXPECT_EQ(desktop.output, "");
    for (const auto& metainfo : fs::directory_iterator(root_ / "usr/share/metainfo")) {
        const Ran appstream = run({"appstreamcli", "validate", "--no-net", metainfo.path().string()}, "appstream");
        EXPECT_EQ(appstream.status, 0) << appstream.output;
    }
}

TEST_F(Package, LauncherFindsTheGameWhereThePackagePutIt) {
    // The tree is unpacked under a scratch root, so a launcher tied to a fixed /usr path would not
    // reach this copy.
    const Ran version = run({(root_ / "usr/bin/trizelle").string(), "--version"}, "version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, "trizelle " TRIZELLE_VERSION "\n");
}

}  // namespace
}  // namespace desktop_test
