// The installed game: its files in the usual places (the engine program for referees among them),
// and the launcher's per-player game folder, where the template is put or renewed and where saved
// games land, untouched from one run to the next.
#include <gtest/gtest.h>

#include <ostream>
#include <png.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "game_window.h"
#include "headless_reference.h"
#include "picture.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

// Installs the build into a fresh prefix, once for every test of this file.
class Installed : public testing::Test {
protected:
    // GoogleTest calls this once for each suite built on the fixture, so the parameterized
    // launcher suites each install again into a scratch folder of their own. The suites run one
    // after another, which lets them share the static members.
    static void SetUpTestSuite() {
        scratch_ = new ScratchFolder;
        prefix_ = scratch_->folder("prefix");
        Launch install;
        install.command = {TRIZELLE_CMAKE, "--install", TRIZELLE_BINARY_DIR, "--prefix", prefix_.string()};
        install.output = (scratch_->path() / "install.log").string();
        installStatus_ = runToEnd(install);
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    // A fatal failure here keeps the test's body from running, so a failed install shows its log
    // instead of a row of missing files.
    void SetUp() override { ASSERT_EQ(installStatus_, 0) << readFile(scratch_->path() / "install.log"); }

    // Static because GoogleTest makes a new fixture object for each test, while the install has to
    // outlast them all.
    static inline ScratchFolder* scratch_ = nullptr;
    static inline fs::path prefix_;
    static inline int installStatus_ = -1;
};

// True only for a regular file its owner may run. stat follows symbolic links, and a missing path
// gives false.
bool executable(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR) != 0;
}

// The engine program for the rating list's referees comes with the game and answers on its own.
TEST_F(Installed, EngineProgramAnswersTheReferee) {
    const fs::path engine = prefix_ / "bin/trizelle-engine";
    ASSERT_TRUE(executable(engine));
    const fs::path input = scratch_->path() / "engine-input";
    {
        // The inner block closes the stream, which flushes the commands to disk before the engine
        // opens the file as its input.
        std::ofstream in(input);
        in << "ccp\nisready\nposition startpos\ngo depth 1\nquit\n";
    }
    Launch launch;
    launch.command = {engine.string()};
    launch.input = input.string();
    launch.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    launch.output = (scratch_->path() / "engine.log").string();
    EXPECT_EQ(runToEnd(launch), 0);
    const std::string answers = readFile(launch.output);
    // The newlines make these whole lines: some line must come before "ccpok", and "readyok" must
    // follow it directly.
    EXPECT_NE(answers.find("\nccpok\nreadyok\n"), std::string::npos) << answers;
    EXPECT_NE(answers.find("\nbestmove "), std::string::npos) << answers;
}

TEST_F(Installed, PutsEachFileInItsUsualPlace) {
    EXPECT_TRUE(executable(prefix_ / "bin/trizelle"));
    // rfind with position 0 can match only at the start, so this is a prefix test: the file in bin
    // is a shell script, and the program itself lies under libexec.
    EXPECT_EQ(readFile(prefix_ / "bin/trizelle").rfind("#!/bin/sh\n", 0), 0u) << "bin/trizelle is the launcher";
    EXPECT_TRUE(executable(prefix_ / "libexec/trizelle/trizelle"));
    EXPECT_EQ(readFile(prefix_ / "share/trizelle/trizel2.ind"), readFile(TRIZELLE_TEMPLATE));

    const std::string entry = readFile(prefix_ / "share/applications/trizelle.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=trizelle\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=trizelle\n"), std::string::npos);

    const fs::path icon = prefix_ / "share/icons/hicolor/128x128/apps/trizelle.png";
    const std::string png = readFile(icon);
    // The signature takes 8 bytes, the length and type of the first chunk 8 more, then width and
    // height 4 each. The height ends at byte 23, so 24 bytes are needed before word() may read.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The width and height of the PNG header, big-endian.
    auto word = [&](std::size_t at) {
        // The casts matter where char is signed: a width of 128 is stored as 0, 0, 0, 0x80, and
        // that last byte would otherwise count as -128.
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 128);
    EXPECT_EQ(word(20), 128);

    // The star on a clear background: corners see-through, the middle of the board opaque, and the
    // pieces of the top point in blue.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, icon.c_str()));
    // The format is set between the two libpng calls: the first reads the header, and the second
    // converts to the format asked for. PNG_IMAGE_SIZE depends on it too, giving 128 * 128 * 4 =
    // 65536 bytes here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    // Four bytes a pixel, rows without padding, alpha last: pixel (64, 64) has its alpha at 4 *
    // (64 * 128 + 64) + 3 = 33027.
    auto alpha = [&](int x, int y) { return rgba[4 * (y * 128 + x) + 3]; };
    for (const auto& [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}}) {
        EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(alpha(64, 64), 255);
    int blue = 0;
    // Only rows 0 to 39 and columns 40 to 87 are searched, the top middle of the icon, so blue
    // elsewhere doesn't count.
    for (int y = 0; y < 40; ++y) {
        for (int x = 40; x < 88; ++x) {
            const unsigned char* p = &rgba[4 * (y * 128 + x)];
            // Adds 1 for an opaque pixel with strong blue and little red or green; half-clear edge
            // pixels are left out.
            blue += p[3] == 255 && p[2] > 100 && p[0] < 60 && p[1] < 60;
        }
    }
    EXPECT_GT(blue, 0);
}

// Without a display the launcher says why in one line; the usage and the version need none.
struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // The output has to begin with this text; what follows is free, apart from the limit set by
    // oneLine.
    std::string outputStart;
    bool oneLine;
};

// GoogleTest finds this function through the argument's type; without it a failure would print the
// struct as raw bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

const NoDisplayCase NoDisplayCases[] = {
    {"SaysWhyTheWindowCannotOpen", {}, 1, "trizelle : pas d'écran graphique (ni DISPLAY ni WAYLAND_DISPLAY)", true},
    {"SaysWhyWithAPace", {"250"}, 1, "trizelle : pas d'écran graphique", true},
    {"GivesTheUsage", {"--help"}, 0, "Utilisation : trizelle [CADENCE] [OPTION]...\n", false},
    {"GivesTheVersion", {"250", "--version"}, 0, "trizelle " TRIZELLE_VERSION "\n", true},
};

class LauncherWithoutDisplay : public Installed, public testing::WithParamInterface<NoDisplayCase> {};

// Runs the installed launcher with no display variable set and an empty data folder. The folder
// must still be empty afterwards, so the launcher has to answer before it prepares anything for
// the player.
TEST_P(LauncherWithoutDisplay, AnswersWithoutStartingAGame) {
    const NoDisplayCase& c = GetParam();
    ScratchFolder scratch;
    const fs::path dataHome = scratch.folder("data");
    Launch launch;
    launch.command = {(prefix_ / "bin/trizelle").string()};
    launch.command.insert(launch.command.end(), c.arguments.begin(), c.arguments.end());
    launch.folder = scratch.folder("elsewhere").string();
    launch.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    launch.environment = {"ASAN_OPTIONS=detect_leaks=0", "XDG_DATA_HOME=" + dataHome.string()};
    launch.output = (scratch.path() / "output.txt").string();
    EXPECT_EQ(runToEnd(launch), c.status);
    const std::string output = readFile(scratch.path() / "output.txt");
    EXPECT_EQ(output.rfind(c.outputStart, 0), 0u) << output;
    if (c.oneLine) {
        // The first newline must be the last character. Empty output would pass too, both sides
        // being npos, but the check of outputStart above has then already failed.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
    }
    EXPECT_TRUE(fs::is_empty(dataHome)) << "a game folder was made for a game that never started";
}

INSTANTIATE_TEST_SUITE_P(Arguments, LauncherWithoutDisplay, testing::ValuesIn(NoDisplayCases),
                         [](const testing::TestParamInfo<NoDisplayCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// What the player's folder holds before the launcher starts. With Nothing the folder itself is
// missing too, and the launcher has to make it.
enum class Seed { Nothing, OlderTemplate, NewerTemplate };

struct FolderCase {
    const char* name;
    bool dataHomeSet;  // XDG_DATA_HOME set, or only HOME
    Seed seed;
    // Whether trizel2.ind must equal the installed template after the run; if false, the seeded
    // text must have survived.
    bool templateRenewed;
    bool throughLink = false;  // started through a symbolic link in another folder, as from ~/bin
};

const FolderCase FolderCases[] = {
    {"FreshFolderUnderDataHome", true, Seed::Nothing, true},
    {"FreshFolderUnderHome", false, Seed::Nothing, true},
    {"OlderTemplateIsReplaced", true, Seed::OlderTemplate, true},
    {"NewerTemplateIsKept", true, Seed::NewerTemplate, false},
    {"StartedThroughALink", true, Seed::Nothing, true, true},
};

// Test names in reports show the case by its name.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class LauncherFolder : public Installed, public testing::WithParamInterface<FolderCase> {};

// A negative `fromNow` puts the file's time in the past, a positive one in the future.
void setAge(const fs::path& path, std::chrono::hours fromNow) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + fromNow);
}

// Seeds the folder, starts the installed launcher on a real display, closes the window, then looks
// at what is on disk. The checks come after the game's end, so writes made while it closes are
// seen as well.
TEST_P(LauncherFolder, StartsTheGameInThePlayersFolder) {
    const FolderCase& c = GetParam();
    ScratchFolder scratch;
    const fs::path home = scratch.folder("home");
    const fs::path dataHome = c.dataHomeSet ? scratch.folder("data") : home / ".local/share";
    const fs::path folder = dataHome / "trizelle";
    // Differs from the shipped template, so the content alone tells whether the launcher replaced
    // the file or kept it.
    const std::string seeded = "*Ne pas modifier*\r\nmodified by hand\r\n";
    const std::string savedGame = "a saved game the launcher must leave alone\r\n";
    if (c.seed != Seed::Nothing) {
        fs::create_directories(folder);
        writeFile(folder / "trizel2.ind", seeded);
        // A year back, or a day ahead: the second is later than the template installed moments
        // before, so the launcher must take the player's file as the newer one.
        setAge(folder / "trizel2.ind", c.seed == Seed::OlderTemplate ? -24h * 365 : 24h);
        writeFile(folder / "GARDE.IND", savedGame);
    }
    const fs::path elsewhere = scratch.folder("elsewhere");

    XServer display(1024, 768, false);
    Launch launch = gameLaunch(display, elsewhere.string());
    // Replaces the built program with the installed launcher but keeps the display and the other
    // settings from gameLaunch.
    launch.command = {(prefix_ / "bin/trizelle").string()};
    if (c.throughLink) {
        // The link's own folder holds no other game files, so the launcher must follow the link to
        // find the program and the template.
        const fs::path link = scratch.folder("links") / "trizelle";
        fs::create_symlink(prefix_ / "bin/trizelle", link);
        launch.command = {link.string()};
    }
    launch.environment.push_back("HOME=" + home.string());
    if (c.dataHomeSet) {
        launch.environment.push_back("XDG_DATA_HOME=" + dataHome.string());
    } else {
        // Without this a value from the tester's own session could reach the launcher, and the
        // fallback under HOME would go untested.
        launch.unset.push_back("XDG_DATA_HOME");
    }
    GameWindow game(display, launch);
    ASSERT_TRUE(game.opened());
    display.requestClose(game.window());
    EXPECT_EQ(game.process().exitStatus(), 1);

    const std::string installed = readFile(prefix_ / "share/trizelle/trizel2.ind");
    EXPECT_EQ(readFile(folder / "trizel2.ind"), c.templateRenewed ? installed : seeded);
    if (c.seed != Seed::Nothing) {
        EXPECT_EQ(readFile(folder / "GARDE.IND"), savedGame);
    }
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "the game wrote into the folder it was started from";
}

INSTANTIATE_TEST_SUITE_P(Folders, LauncherFolder, testing::ValuesIn(FolderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Plays one script twice, first headless for seven reference pictures and a saved file, then with
// real input through the launcher. The pictures must match stage by stage and the saved files byte
// for byte.
TEST_F(Installed, GameSavedThroughTheLauncherLandsInThePlayersFolder) {
    ScratchFolder scratch;
    const auto reference = scratch.folder("headless");
    ASSERT_EQ(runHeadless(reference, "wait 500\nshot s1.png\n"
                                     "menu 1\nshot s2.png\n"
                                     "click 315 347\nshot s3.png\n"
                                     "click 315 347\nshot s4.png\n"
                                     "menu 2\nshot s5.png\n"
                                     "type neuf.ind\nwait 500\nshot s6.png\n"
                                     "click 265 347\nshot s7.png\n"
                                     "menu 6\n"),
              1);
    // The name is typed as neuf.ind, but the game saves it in capitals.
    const std::string expectedFile = readFile(reference / "NEUF.IND");
    ASSERT_FALSE(expectedFile.empty());
    std::vector<Picture> stage;
    for (int i = 1; i <= 7; ++i) {
        stage.push_back(readShot((reference / ("s" + std::to_string(i) + ".png")).string()));
        ASSERT_FALSE(stage.back().empty());
    }

    const fs::path dataHome = scratch.folder("data");
    const fs::path folder = dataHome / "trizelle";
    fs::create_directories(folder);
    // A save from an earlier run, there before the launcher starts; it must come through the new
    // save unchanged.
    writeFile(folder / "GARDE.IND", "an older saved game\r\n");
    const fs::path elsewhere = scratch.folder("elsewhere");

    XServer display(1024, 768, false);
    Launch launch = gameLaunch(display, elsewhere.string());
    launch.command = {(prefix_ / "bin/trizelle").string()};
    launch.environment.push_back("XDG_DATA_HOME=" + dataHome.string());
    GameWindow game(display, launch);
    ASSERT_TRUE(game.opened());
    // Stages count from 1 as the shots do, so stage 1 is stage[0]. Waiting for each one keeps the
    // next click from reaching a screen that isn't drawn yet. The returned bool lets the caller's
    // ASSERT_TRUE end the test, which a fatal assertion inside the lambda could not do.
    auto expectStage = [&](int number) {
        const testing::AssertionResult same = game.shows(stage[static_cast<std::size_t>(number - 1)]);
        EXPECT_TRUE(same) << "stage " << number;
        return static_cast<bool>(same);
    };
    ASSERT_TRUE(expectStage(1));
    // The menu's entries are clicked 15 rows apart from row 11: "menu 1" of the script is row 11
    // here, "menu 2" row 26 and "menu 6" row 86.
    game.click(70, 11);
    ASSERT_TRUE(expectStage(2));
    game.click(315, 347);
    ASSERT_TRUE(expectStage(3));
    game.click(315, 347);
    ASSERT_TRUE(expectStage(4));
    game.click(70, 26);
    ASSERT_TRUE(expectStage(5));
    game.type("neuf.ind");
    ASSERT_TRUE(expectStage(6));
    game.click(265, 347);
    ASSERT_TRUE(expectStage(7));
    game.click(70, 86);
    EXPECT_EQ(game.process().exitStatus(), 1);

    EXPECT_EQ(readFile(folder / "NEUF.IND"), expectedFile);
    EXPECT_EQ(readFile(folder / "GARDE.IND"), "an older saved game\r\n");
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// The launcher hands the player's options file to the game, which refuses a bad line by its
// number before any window opens; XDG_CONFIG_HOME, or else ~/.config, holds it.
class LauncherOptions : public Installed, public testing::WithParamInterface<bool> {};

TEST_P(LauncherOptions, ABadLineOfTheOptionsFileStopsTheGame) {
    const bool configHomeSet = GetParam();
    ScratchFolder scratch;
    const fs::path home = scratch.folder("home");
    const fs::path configHome = configHomeSet ? scratch.folder("config") : home / ".config";
    const fs::path options = configHome / "trizelle/options";
    fs::create_directories(options.parent_path());
    writeFile(options, "# aids\nhints\n\npalette=rose\n");
    Launch launch;
    launch.command = {(prefix_ / "bin/trizelle").string(), "250"};
    launch.folder = scratch.folder("elsewhere").string();
    // XDG_CONFIG_HOME is listed here even when it is set below; that case needs the entry in
    // `environment` to win over `unset`.
    launch.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME"};
    launch.environment = {"ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=dummy", "HOME=" + home.string(),
                          "XDG_DATA_HOME=" + scratch.folder("data").string()};
    if (configHomeSet) launch.environment.push_back("XDG_CONFIG_HOME=" + configHome.string());
    launch.output = (scratch.path() / "output.txt").string();
    EXPECT_EQ(runToEnd(launch), 64);
    const std::string output = readFile(scratch.path() / "output.txt");
    EXPECT_EQ(output.rfind("trizelle : " + options.string() + ", ligne 4 : l'option --palette n'accepte pas rose\n", 0), 0u)
        << output;
}

// No name generator is given, so the tests are numbered: 0 uses ~/.config, 1 uses XDG_CONFIG_HOME.
INSTANTIATE_TEST_SUITE_P(ConfigHome, LauncherOptions, testing::Values(false, true));

}  // namespace
}  // namespace desktop_test
