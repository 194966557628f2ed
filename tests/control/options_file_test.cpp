// The aids' options on the command line and in the options file: each taken, every bad line
// refused with its file and line named, and the command line read after the file.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/options_file.h"
#include "tests/support/scratch_folder.h"

namespace {

// Drives the option parser by three routes: argument lists through readCommandLine, file text
// through takeOptionsText, and files on disk through the --options argument. Whatever the route,
// the result is a CommandLine whose request, options and mistake text the tests compare with
// expected values. Where one test body serves a table of cases, a suite instantiation supplies the
// rows. The string views made here own nothing, so the strings they are made from have to stay
// alive until parsing is over.
std::vector<std::string_view> views(const std::vector<std::string>& arguments) {
    return {arguments.begin(), arguments.end()};
}

// One row of the table below. `what` becomes part of the test's name, so it has to be unique in
// the table and hold only letters, digits and underscores.
struct AidsCase {
    const char* what;
    std::vector<std::string> arguments;
    PlayerAids aids;
    int pace;
};

class AidsOnTheCommandLine : public ::testing::TestWithParam<AidsCase> {};

// The mistake text is streamed into the first check, so a refused row shows the parser's reason in
// the failure.
TEST_P(AidsOnTheCommandLine, AreTakenAndLeaveThePaceFirst) {
    const CommandLine line = readCommandLine(views(GetParam().arguments));
    EXPECT_EQ(line.request, CommandLineRequest::Play) << line.mistake;
    EXPECT_EQ(line.options.aids, GetParam().aids);
    EXPECT_EQ(line.options.pace, GetParam().pace);
}

constexpr PlayerAids Off{};
// The values follow the member order: hints, trace, palette.
constexpr PlayerAids Hints{true, false, BranchPalette::Standard};
constexpr PlayerAids Everything{true, true, BranchPalette::Daltonien};

// Options may stand on either side of the number, and a row without a number expects the pace 500.
// In the last row the second palette puts the standard one back, so the aids compare equal to Off.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AidsOnTheCommandLine,
    ::testing::Values(AidsCase{"none", {"250"}, Off, 250}, AidsCase{"hints_before_the_pace", {"--hints", "250"}, Hints, 250},
                      AidsCase{"every_aid", {"300", "--trace", "--palette=daltonien", "--hints"}, Everything, 300},
                      AidsCase{"palette_value_apart", {"--palette", "daltonien", "--hints", "--trace"}, Everything, 500},
                      AidsCase{"later_palette_wins", {"--palette=daltonien", "--palette=standard"}, Off, 500}),
    [](const auto& info) { return std::string(info.param.what); });

// A plain test may share the name of the parameterised suite because GoogleTest registers the
// table's tests under the prefix "Arguments/".
TEST(AidsOnTheCommandLine, AnUnknownPaletteIsRefused) {
    const std::vector<std::string> arguments{"--palette=rose"};
    const CommandLine line = readCommandLine(views(arguments));
    EXPECT_EQ(line.request, CommandLineRequest::Mistake);
    EXPECT_EQ(line.mistake, "l'option --palette n'accepte pas rose");
}

// Parses the text of an options file without touching the disk. takeOptionsText signals a bad line
// by returning false; that is turned into the Mistake request here, so the tests can check the
// same fields as after readCommandLine. The name "options" is what the expected messages begin
// with.
CommandLine fromText(const std::string& text) {
    CommandLine line;
    std::istringstream in(text);
    if (!takeOptionsText(line, in, "options")) line.request = CommandLineRequest::Mistake;
    return line;
}

// One text mixes the tolerated forms: a carriage return before the line feed, blanks before and
// after a word, a tab before a comment, names with and without their dashes, and a value set apart
// by a space.
TEST(OptionsFile, TakesOneOptionALineWithCommentsAndBlankLines) {
    const CommandLine line = fromText("# my standing choices\r\n\n  hints\n--trace   \n\t# the colours\npalette daltonien\n");
    EXPECT_EQ(line.request, CommandLineRequest::Play) << line.mistake;
    EXPECT_EQ(line.options.aids, Everything);
    EXPECT_EQ(line.options.pace, 500);
}

// The rules chosen instead of the game's own, each on its own, on the command line and in the file.
TEST(RulesOptions, AreTakenEachOnItsOwnFromTheCommandLineAndTheFile) {
    // Each RuleSet names its members only up to the one its option changes; the rest keep their
    // defaults. The 250 after --antiblocage is there to show that the switch takes no value. The
    // last row gives all four options in the reverse of the member order, so the outcome must not
    // depend on the order.
    const std::vector<std::pair<std::vector<std::string>, RuleSet>> cases{
        {{}, DefaultRules},
        {{"--saut-court"}, RuleSet{JumpReach::Short}},
        {{"--verrouillee"}, RuleSet{JumpReach::LongSymmetric, true}},
        {{"--antiblocage", "250"}, RuleSet{JumpReach::LongSymmetric, false, true}},
        {{"--une-branche"}, RuleSet{JumpReach::LongSymmetric, false, false, TwoPlayerBranches::One}},
        {{"--une-branche", "--antiblocage", "--verrouillee", "--saut-court"}, RatingListRules},
    };
    for (const auto& [arguments, rules] : cases) {
        const CommandLine line = readCommandLine(views(arguments));
        EXPECT_EQ(line.request, CommandLineRequest::Play);
        EXPECT_EQ(line.options.rules, rules) << ruleSetWord(rules);
    }
    const CommandLine file = fromText("# the rating list's game\nsaut-court\n--verrouillee\nantiblocage\nune-branche\n");
    EXPECT_EQ(file.request, CommandLineRequest::Play) << file.mistake;
    EXPECT_EQ(file.options.rules, RatingListRules);
    // The message names the option with its dashes although the line was written without them.
    EXPECT_EQ(fromText("saut-court=oui\n").mistake,
              "options, ligne 1 : l'option --saut-court ne prend pas de valeur");
}

// Lines end at a line feed; the last one may lack it, and a carriage return before it is a blank.
TEST(OptionsFile, TakesTheLastLineWithoutItsLineFeedAndCountsLinesFromOne) {
    // This text goes in as a string_view instead of a stream. Its second line holds nothing but a
    // carriage return and has to pass as blank.
    CommandLine line;
    EXPECT_TRUE(takeOptionsText(line, std::string_view("hints\r\n\r\ntrace"), "options"));
    EXPECT_EQ(line.options.aids, (PlayerAids{.hints = true, .trace = true}));
    CommandLine wrong;
    EXPECT_FALSE(takeOptionsText(wrong, std::string_view("hints\n\ncouleurs"), "options"));
    EXPECT_EQ(wrong.mistake, "options, ligne 3 : « couleurs » n'est pas une option du jeu");
}

// The aids and the request must stay as a fresh CommandLine has them.
TEST(OptionsFile, AnEmptyFileChangesNothing) {
    const CommandLine line = fromText("");
    EXPECT_EQ(line.request, CommandLineRequest::Play);
    EXPECT_EQ(line.options.aids, Off);
}

// `text` is the content of a whole file, and `mistake` the full message expected for it.
struct BadLine {
    const char* what;
    std::string text;
    std::string mistake;
};

class OptionsFileRefuses : public ::testing::TestWithParam<BadLine> {};

// The last check keeps the message to a single line, even though the text it complains about
// contains line feeds.
TEST_P(OptionsFileRefuses, NamingTheFileAndTheLine) {
    const CommandLine line = fromText(GetParam().text);
    EXPECT_EQ(line.request, CommandLineRequest::Mistake);
    EXPECT_EQ(line.mistake, GetParam().mistake);
    EXPECT_EQ(line.mistake.find('\n'), std::string::npos);
}

// The rows cover different reasons for refusal. A bare number is a pace on the command line but no
// option here, while help and options are known names that a file may not use.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsFileRefuses,
    ::testing::Values(BadLine{"misspelt", "hints\n\n--hint\n", "options, ligne 3 : « --hint » n'est pas une option du jeu"},
                      BadLine{"a_pace", "250\n", "options, ligne 1 : « 250 » n'est pas une option du jeu"},
                      BadLine{"bad_value", "palette=rose\n", "options, ligne 1 : l'option --palette n'accepte pas rose"},
                      BadLine{"missing_value", "palette\n", "options, ligne 1 : l'option --palette attend NOM"},
                      BadLine{"value_for_a_switch", "hints=yes\n", "options, ligne 1 : l'option --hints ne prend pas de valeur"},
                      BadLine{"help", "help\n", "options, ligne 1 : l'option --help n'a pas sa place dans un fichier d'options"},
                      BadLine{"itself", "options other\n",
                              "options, ligne 1 : l'option --options n'a pas sa place dans un fichier d'options"}),
    [](const auto& info) { return std::string(info.param.what); });

// `folder` has to be declared before `path`, whose initialiser reads it. The fixture only names
// the file; a test that needs it on disk creates it.
class OptionsFileOnTheCommandLine : public ::testing::Test {
protected:
    testsupport::ScratchFolder folder;
    std::string path = (folder.path() / "options").string();
};

// The file sets hints and the daltonien palette. The later argument puts the standard palette back
// but leaves the hints alone, which gives exactly Hints.
TEST_F(OptionsFileOnTheCommandLine, IsReadWhereItStandsAndTheArgumentsAfterItWin) {
    testsupport::writeFile(folder.path() / "options", "hints\npalette=daltonien\n");
    const std::vector<std::string> arguments{"--options", path, "--palette=standard", "250"};
    const CommandLine line = readCommandLine(views(arguments));
    EXPECT_EQ(line.request, CommandLineRequest::Play) << line.mistake;
    EXPECT_EQ(line.options.aids, Hints);
    EXPECT_EQ(line.options.pace, 250);
}

TEST_F(OptionsFileOnTheCommandLine, ABadLineEndsTheProgramWithStatus64) {
    testsupport::writeFile(folder.path() / "options", "trace\ncouleurs\n");
    const std::vector<std::string> words{"trizelle", "--options=" + path};
    std::vector<char*> argv;
    // The pointers lead into `words`, which must therefore outlive the call. The cast only fits
    // the char* type of a main-style argument vector.
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    std::ostringstream out, problems;
    EXPECT_EQ(answerCommandLine(2, argv.data(), "trizelle", out, problems), 64);
    EXPECT_EQ(out.str(), "");
    // Only the first line of the problems is compared, so further lines may follow it.
    EXPECT_EQ(problems.str().substr(0, problems.str().find('\n')),
              "trizelle : " + path + ", ligne 2 : « couleurs » n'est pas une option du jeu");
}

TEST_F(OptionsFileOnTheCommandLine, AMissingFileIsAMistake) {
    const std::vector<std::string> arguments{"--options", path + ".absent"};
    const CommandLine line = readCommandLine(views(arguments));
    EXPECT_EQ(line.request, CommandLineRequest::Mistake);
    EXPECT_EQ(line.mistake, "le fichier d'options " + path + ".absent ne peut pas être lu");
}

// The size bound: a file of exactly the largest size is read, one byte more is refused without
// reading it (a sparse file takes no room). A socket cannot be opened and is named for what it is.
TEST_F(OptionsFileOnTheCommandLine, AFileOfTheLargestSizeIsRead) {
    // The text is filled up to one byte below the limit and the final line feed makes it exact:
    // 65535 + 1 = 65536. The filler belongs to a comment line, so hints is the only option in the
    // file.
    std::string text = "hints\n#";
    text.resize(OptionsFileMaxBytes - 1, '-');
    testsupport::writeFile(path, text + "\n");
    const std::vector<std::string> arguments{"--options", path};
    const CommandLine line = readCommandLine(views(arguments));
    EXPECT_EQ(line.request, CommandLineRequest::Play) << line.mistake;
    EXPECT_EQ(line.options.aids, Hints);
}

// `make` is a plain function pointer, so the lambdas in the table can't capture anything and get
// the path as an argument. `why` is the end of the message, after the path.
struct StrangeFile {
    const char* what;
    void (*make)(const std::string& path);
    std::string why;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OptionsFileThatIsNoSmallRegularFile : public OptionsFileOnTheCommandLine,
                                            public ::testing::WithParamInterface<StrangeFile> {};

TEST_P(OptionsFileThatIsNoSmallRegularFile, IsRefusedInOneLine) {
    GetParam().make(path);
    const std::vector<std::string> arguments{"--options", path, "--hints"};
    const CommandLine line = readCommandLine(views(arguments));
    EXPECT_EQ(line.request, CommandLineRequest::Mistake);
    EXPECT_EQ(line.mistake, "le fichier d'options " + path + " " + GetParam().why);
}

// Stretches a small file to the given size without writing the bytes between. It returns void
// because ASSERT_EQ may only be used in such a function.
void sparseFile(const std::string& path, off_t size) {
    testsupport::writeFile(path, "hints\n");
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

// The size beyond 32 bits is 2^32 + 1, which would look like 1 byte if it were cut to 32 bits on
// the way to the comparison.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OptionsFileThatIsNoSmallRegularFile,
    ::testing::Values(
        StrangeFile{"folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "est un dossier"},
        StrangeFile{"one_byte_too_many",
                    [](const std::string& path) { sparseFile(path, static_cast<off_t>(OptionsFileMaxBytes) + 1); },
                    "dépasse 64 Kio (65536 octets)"},
        StrangeFile{"beyond_32_bits", [](const std::string& path) { sparseFile(path, (off_t{1} << 32) + 1); },
                    "dépasse 64 Kio (65536 octets)"},
        StrangeFile{"socket",
                    [](const std::string& path) {
                        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        // The strict comparison leaves room for the terminating zero. copy()
                        // writes none, but the address was zeroed when it was declared.
                        ASSERT_LT(path.size(), sizeof address.sun_path);
                        path.copy(address.sun_path, path.size());
                        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
                        // Closing the descriptor leaves the socket's entry in the folder, so it is
                        // still there when the options are read.
                        close(fd);
                    },
                    "n'est pas un fichier ordinaire"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
