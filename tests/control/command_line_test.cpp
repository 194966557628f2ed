// The command line read into its record: the pace where it always was, --help and --version
// wherever they stand, options with values as later features write them, and the usage text.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/options_file.h"

namespace {

// The views point into the strings of `arguments`, so the vector must outlive what is read from
// them. The tests therefore keep it in a named variable or a case's field rather than pass a
// temporary.
std::vector<std::string_view> views(const std::vector<std::string>& arguments) {
    return {arguments.begin(), arguments.end()};
}

// One command line of the game's own options and what it must be read as. `pace` is always
// compared, also for requests that start no game: `--help` alone still expects 500, the pace when
// none is read.
struct RequestCase {
    // Becomes the end of the test's name, so it holds only letters, digits and underscores and
    // differs from the other cases of its list.
    const char* what;
    std::vector<std::string> arguments;
    CommandLineRequest request;
    int pace;
};

class GameCommandLine : public ::testing::TestWithParam<RequestCase> {};

// No table is passed here, so the arguments are read against the default one. The tests further
// down pass TestTable to try the reading apart from the game's options.
TEST_P(GameCommandLine, AsksForWhatItSays) {
    const std::vector<std::string>& arguments = GetParam().arguments;
    const CommandLine line = readCommandLine(views(arguments));
    EXPECT_EQ(line.request, GetParam().request);
    EXPECT_EQ(line.options.pace, GetParam().pace);
}

using enum CommandLineRequest;

// Only the first argument that is not an option can be the pace. In {"x", "250"} the x takes that
// place, so 250 is ignored and the pace stays 500. An unknown option takes it too: {"--hint",
// "250"} gives 500, while {"300", "--nothing"} gives 300. With two requests the earlier one
// stands.
INSTANTIATE_TEST_SUITE_P(
    Arguments, GameCommandLine,
    ::testing::Values(RequestCase{"nothing", {}, Play, 500}, RequestCase{"pace", {"250"}, Play, 250},
                      RequestCase{"second_argument_ignored", {"1", "2"}, Play, 1},
                      RequestCase{"not_digits", {"x", "250"}, Play, 500},
                      RequestCase{"help", {"--help"}, ShowUsage, 500},
                      RequestCase{"version", {"--version"}, ShowVersion, 500},
                      RequestCase{"help_after_the_pace", {"250", "--help"}, ShowUsage, 250},
                      RequestCase{"first_request_wins", {"--version", "--help"}, ShowVersion, 500},
                      // What merely looks like an option is an argument, as it always was.
                      RequestCase{"unknown_option", {"--hint", "250"}, Play, 500},
                      RequestCase{"short_form", {"-h"}, Play, 500},
                      RequestCase{"help_with_a_value", {"--help=1"}, Play, 500},
                      RequestCase{"upper_case", {"--HELP"}, Play, 500},
                      RequestCase{"single_dash", {"-help"}, Play, 500},
                      RequestCase{"unknown_after_the_pace", {"300", "--nothing"}, Play, 300}),
    [](const auto& info) { return std::string(info.param.what); });

// Options as later features add them: a switch, and values written either way.
struct TestOptions {
    bool hints = false;
    std::string palette;
    std::string online;
};
// The handlers in TestTable capture nothing, so they leave what they were given in this shared
// variable. A test that looks at it has to empty it before reading a command line.
TestOptions taken;

// Each row is the option's name, the name of its value (empty for a switch), its description, and
// the handler that takes the value. A handler that returns false refuses the value, and the
// reading ends as a Mistake.
const CommandLineOption TestTable[] = {
    {"--hints", "", "shows hints",
     [](CommandLine&, std::string_view) {
         taken.hints = true;
         return true;
     }},
    {"--palette", "NAME", "a palette",
     [](CommandLine&, std::string_view value) {
         // Stored before it is judged, so a refused name is still visible: the case
         // `value_refused` expects "pink" here along with the Mistake.
         taken.palette = value;
         return value == "contrast" || value == "classic";
     }},
    {"--online", "URL", "a server",
     [](CommandLine&, std::string_view value) {
         taken.online = value;
         return true;
     }},
    {"--help", "", "help",
     [](CommandLine& line, std::string_view) {
         // The handler may write to the command line being read. Setting a request here also ends
         // the reading, which `help_ends_the_reading` checks with a switch placed after it.
         line.request = CommandLineRequest::ShowUsage;
         return true;
     }},
};

struct TableCase {
    const char* what;
    std::vector<std::string> arguments;
    CommandLineRequest request;
    int pace;
    // What the handlers must have left in `taken`; {} means that none of them ran.
    TestOptions expected;
};

class OptionTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(OptionTable, TakesEachOptionWithItsValue) {
    // The cases run one after the other in the same process, so without this a switch set by one
    // case would still be set in the next.
    taken = {};
    const std::vector<std::string>& arguments = GetParam().arguments;
    const CommandLine line = readCommandLine(views(arguments), TestTable);
    EXPECT_EQ(line.request, GetParam().request);
    EXPECT_EQ(line.options.pace, GetParam().pace);
    EXPECT_EQ(taken.hints, GetParam().expected.hints);
    EXPECT_EQ(taken.palette, GetParam().expected.palette);
    EXPECT_EQ(taken.online, GetParam().expected.online);
    // Checked both ways: a Mistake must come with a message, and any other request must come
    // without one.
    EXPECT_EQ(line.mistake.empty(), line.request != Mistake) << line.mistake;
}

// In `value_apart` the address is used up as the value of --online, so 40 is the first plain
// argument and becomes the pace. In `value_refused` the reading stops at the bad palette, so the
// --hints after it is not taken. A switch given a value, --hints=yes, is not a mistake: it counts
// as an unknown argument, and the handler never runs.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OptionTable,
    ::testing::Values(
        TableCase{"switch_before_the_pace", {"--hints", "250"}, Play, 250, {true, "", ""}},
        TableCase{"switch_after_the_pace", {"250", "--hints"}, Play, 250, {true, "", ""}},
        TableCase{"value_with_equals", {"--palette=contrast"}, Play, 500, {false, "contrast", ""}},
        TableCase{"value_apart", {"--online", "http://a/b", "40"}, Play, 40, {false, "", "http://a/b"}},
        // A value is whatever follows, even what would be an option or a pace.
        TableCase{"value_that_looks_like_an_option", {"--online", "--hints"}, Play, 500, {false, "", "--hints"}},
        TableCase{"value_that_is_digits", {"--online", "250"}, Play, 500, {false, "", "250"}},
        TableCase{"empty_value", {"--online="}, Play, 500, {false, "", ""}},
        TableCase{"value_missing", {"250", "--online"}, Mistake, 250, {}},
        TableCase{"value_refused", {"--palette=pink", "--hints"}, Mistake, 500, {false, "pink", ""}},
        TableCase{"switch_with_a_value", {"--hints=yes"}, Play, 500, {}},
        TableCase{"help_ends_the_reading", {"--help", "--hints"}, ShowUsage, 500, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// A missing value is reported with the value's name from the table, here URL. A refused one is
// reported with the text that was given, here pink.
TEST(CommandLineMistake, NamesTheOptionAndWhatItNeeds) {
    const std::vector<std::string> missing{"--online"};
    EXPECT_NE(readCommandLine(views(missing), TestTable).mistake.find("--online attend URL"), std::string::npos);
    const std::vector<std::string> refused{"--palette", "pink"};
    EXPECT_NE(readCommandLine(views(refused), TestTable).mistake.find("--palette n'accepte pas pink"),
              std::string::npos);
}

TEST(CommandLineFromMain, SkipsTheProgramName) {
    // Arrays rather than literals, because argv holds pointers to writable characters, as main
    // receives them.
    char program[] = "trizelle";
    char pace[] = "123";
    char* argv[] = {program, pace, nullptr};
    EXPECT_EQ(readCommandLine(2, argv).options.pace, 123);
    // The count decides what is read, not the array: with 1 the "123" is still there but must be
    // left alone. A count of 0 has not even a program name to skip and must give the defaults.
    EXPECT_EQ(readCommandLine(1, argv).options.pace, 500);
    EXPECT_EQ(readCommandLine(0, argv).options.pace, 500);
}

TEST(Usage, ListsThePaceEveryOptionAndWhereTheGamePlays) {
    const std::string text = usageText("trizelle");
    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with".
    EXPECT_EQ(text.rfind("Utilisation : trizelle [CADENCE] [OPTION]...\n", 0), 0u) << text;
    for (const CommandLineOption& option : gameOptions()) {
        // The line break and two spaces before the name, and the space after it, tie the match to
        // the option's own line in the list. A mention inside a sentence, or a longer option that
        // begins alike, does not count.
        EXPECT_NE(text.find("\n  " + std::string(option.name) + " "), std::string::npos) << option.name;
        EXPECT_NE(text.find(option.description), std::string::npos) << option.name;
    }
    for (const char* part : {"CADENCE", "32767", "500", "trizel2.ind", "$XDG_DATA_HOME/trizelle",
                             "~/.local/share/trizelle", "« Ordinateur »",
                             "« Ordinateur 1 » débutant", "« Ordinateur 2 » moyen", "« Ordinateur 3 » ou « Ordinateur » fort"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // Only the scripted program's usage speaks of a script.
    EXPECT_EQ(text.find("SCRIPT"), std::string::npos);
    // The options file's size bound is written out.
    EXPECT_NE(text.find(std::to_string(OptionsFileMaxBytes / 1024) + " Kio au plus"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

// Online play needs a server of two programs and a folder per player: the usage says how, with
// every variable the server's settings read.
TEST(Usage, SaysHowToPlayOnlineAndSetUpTheServer) {
    const std::string text = usageText("trizelle");
    for (const char* part : {"trizelle --online nats://HOTE:PORT", "trizelle --join LIEN --seat NOM", "--seat",
                             "la première s'il n'en nomme aucune", "dossier à lui qui contient trizel2.ind",
                             "TRZ_NAME", "TRZ_PORT", "TRZ_WS_PORT", "TRZ_STORE", "TRZ_OPERATOR_PASSWORD",
                             "TRZ_TLS_CERT", "TRZ_TLS_KEY", "TRZ_CA_FILE", "trizelle-rooms --serve"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

// Terminals are 80 columns wide; accented letters take one.
TEST(Usage, FitsATerminal) {
    for (const char* program : {"trizelle", "trizelle-headless"}) {
        std::istringstream lines(usageText(program));
        for (std::string line; std::getline(lines, line);) {
            // Counts characters, not bytes: in UTF-8 each byte after a character's first has 10 as
            // its top bits. For é, bytes C3 A9, C3 & C0 is C0 and counts, A9 & C0 is 80 and does
            // not, so the letter takes one column.
            const auto columns = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
            EXPECT_LE(columns, 80) << line;
        }
    }
}

TEST(Usage, OfTheScriptedProgramSaysWhereItsScriptComesFrom) {
    const std::string text = usageText("trizelle-headless");
    EXPECT_EQ(text.rfind("Utilisation : trizelle-headless [CADENCE] [OPTION]... < SCRIPT\n", 0), 0u) << text;
    // The line break is part of the expected text, so rewrapping this paragraph of the usage
    // breaks the test even when the words stay the same.
    EXPECT_NE(text.find("sur l'entrée\nstandard"), std::string::npos);
    EXPECT_EQ(text.find("lanceur"), std::string::npos);
}

TEST(Usage, ShowsValuesAndKeepsDescriptionsInTheirColumn) {
    // The longest label sets the column: "--palette NAME" has 14 characters, with two spaces
    // before it and two after, so descriptions begin after 18. "--hints" and "CADENCE", 7
    // characters each, are followed by 9 spaces to reach the same place.
    const std::string text = usageText("trizelle", TestTable);
    EXPECT_NE(text.find("\n  --palette NAME  a palette\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  --hints         shows hints\n"), std::string::npos) << text;
    EXPECT_NE(text.find("--option=VALEUR"), std::string::npos);
    // The pace's description goes on under itself.
    EXPECT_NE(text.find("\n  CADENCE         la cadence"), std::string::npos) << text;
    EXPECT_NE(text.find("\n                  défaut"), std::string::npos) << text;
    // Only a table with an option that takes a value explains how values are written.
    const auto help = std::find_if(gameOptions().begin(), gameOptions().end(),
                                   [](const CommandLineOption& o) { return o.name == "--help"; });
    // The iterator is dereferenced just below to make a table of that single option, so the test
    // must stop here if it was not found.
    ASSERT_NE(help, gameOptions().end());
    EXPECT_EQ(usageText("trizelle", std::span(&*help, 1)).find("--option=VALEUR"), std::string::npos);
    EXPECT_NE(usageText("trizelle").find("--option=VALEUR"), std::string::npos);
}

TEST(Version, NamesTheProgramAndItsVersion) {
    const std::string text = versionText("trizelle");
    EXPECT_EQ(text.rfind("trizelle ", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text, "trizelle ?\n") << "the build gives the version";
}

// main's answer: what it prints where, and the status it ends with, or nothing for a game.
struct Answered {
    std::optional<int> status;
    std::string out;
    std::string problems;
};

// Takes the arguments by value to have writable strings of its own for argv. The program's path
// goes in before the pointers are collected, since inserting moves the strings. The closing null
// pointer is in argv but not in the count.
Answered answer(std::vector<std::string> arguments, std::span<const CommandLineOption> options = gameOptions()) {
    // A full path, unlike the name "trizelle" given to answerCommandLine, so the expected texts
    // show that messages use the given name and not argv[0].
    arguments.insert(arguments.begin(), "/usr/libexec/trizelle/trizelle");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream problems;
    Answered answered;
    answered.status =
        answerCommandLine(static_cast<int>(arguments.size()), argv.data(), "trizelle", out, problems, options);
    answered.out = out.str();
    answered.problems = problems.str();
    return answered;
}

struct AnswerCase {
    const char* what;
    std::vector<std::string> arguments;
    std::optional<int> status;
    std::string out;
};

class Answer : public ::testing::TestWithParam<AnswerCase> {};

// No case here is a mistake, so the error text must stay empty throughout, also for an unknown
// option, which simply starts a game.
TEST_P(Answer, EndsOnlyForHelpAndVersion) {
    const Answered answered = answer(GetParam().arguments);
    EXPECT_EQ(answered.status, GetParam().status);
    EXPECT_EQ(answered.out, GetParam().out);
    EXPECT_EQ(answered.problems, "");
}

// The expected texts come from usageText and versionText themselves: these cases check which text
// goes out and with what status, while the wording is checked by the Usage and Version tests.
INSTANTIATE_TEST_SUITE_P(Arguments, Answer,
                         ::testing::Values(AnswerCase{"nothing", {}, std::nullopt, ""},
                                           AnswerCase{"pace", {"250"}, std::nullopt, ""},
                                           AnswerCase{"unknown", {"--hint"}, std::nullopt, ""},
                                           AnswerCase{"help", {"--help"}, 0, usageText("trizelle")},
                                           AnswerCase{"version", {"250", "--version"}, 0, versionText("trizelle")}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Answer, ToAMistakeIsOneLineOnTheErrorsAndStatus64) {
    const Answered answered = answer({"--online"}, TestTable);
    EXPECT_EQ(answered.status, 64);
    EXPECT_EQ(answered.out, "");
    EXPECT_EQ(answered.problems,
              "trizelle : l'option --online attend URL\n« trizelle --help » donne la liste des options.\n");
}

// Online play: the room to host or join, the seats this machine plays, the bound of its waits.
struct OnlineCase {
    const char* what;
    std::vector<std::string> arguments;
    CommandLineRequest request;
    std::string server;
    std::string link;
    std::vector<std::string> seats;
    int waitSeconds;
};

class OnlineCommandLine : public ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineCommandLine, KeepsTheRoomAndTheSeats) {
    const OnlineCase& c = GetParam();
    const CommandLine line = readCommandLine(views(c.arguments));
    EXPECT_EQ(line.request, c.request) << line.mistake;
    // After a mistake the options may be filled only in part, so nothing more is compared.
    if (c.request != Play) return;
    EXPECT_EQ(line.options.onlineServer, c.server);
    EXPECT_EQ(line.options.joinLink, c.link);
    // Compared as a list: each --seat adds a name, whichever way its value is written, and the
    // order of the command line is kept.
    EXPECT_EQ(line.options.seats, c.seats);
    EXPECT_EQ(line.options.waitSeconds, c.waitSeconds);
}

// Without --wait the bound is 120 seconds. Hosting and joining exclude each other in either order.
// A wait must be all digits, so "5s" is refused rather than read as 5, and 99999999999, too large
// for a 32-bit int, must be a mistake and not wrap to some other number.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OnlineCommandLine,
    ::testing::Values(
        OnlineCase{"offline", {"250"}, Play, "", "", {}, 120},
        OnlineCase{"host", {"--online", "nats://h:4222"}, Play, "nats://h:4222", "", {}, 120},
        OnlineCase{"host_with_its_seats", {"--online=nats://h:1", "--seat", "Ann", "--seat=Bob"}, Play, "nats://h:1",
                   "", {"Ann", "Bob"}, 120},
        OnlineCase{"guest", {"--join", "trizelle://h:1/x", "--seat", "Ann", "--wait", "5"}, Play, "",
                   "trizelle://h:1/x", {"Ann"}, 5},
        OnlineCase{"host_and_guest", {"--online", "nats://h:1", "--join", "trizelle://h:1/x"}, Mistake, "", "", {}, 0},
        OnlineCase{"guest_and_host", {"--join", "trizelle://h:1/x", "--online", "nats://h:1"}, Mistake, "", "", {}, 0},
        OnlineCase{"empty_seat", {"--seat="}, Mistake, "", "", {}, 0},
        OnlineCase{"wait_zero", {"--wait", "0"}, Mistake, "", "", {}, 0},
        OnlineCase{"wait_not_digits", {"--wait", "5s"}, Mistake, "", "", {}, 0},
        OnlineCase{"wait_too_long", {"--wait", "99999999999"}, Mistake, "", "", {}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// The program itself writes the answer through the C streams: each text for its own stream.
TEST(AnswerText, HoldsWhatEachStreamGetsAndTheStatus) {
    std::vector<std::string> words{"trizelle", "--online"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The count is 2 although argv holds three pointers, the last being the closing null.
    const std::optional<CommandLineAnswer> mistake = answerCommandLineText(2, argv.data(), "trizelle", TestTable);
    ASSERT_TRUE(mistake);
    EXPECT_EQ(mistake->status, 64);
    EXPECT_EQ(mistake->out, "");
    EXPECT_EQ(mistake->problems,
              "trizelle : l'option --online attend URL\n« trizelle --help » donne la liste des options.\n");

    words[1] = "--version";
    // Assigning a new word may move the string's characters, so the pointer in argv is taken again
    // after each change.
    argv[1] = words[1].data();
    const std::optional<CommandLineAnswer> version = answerCommandLineText(2, argv.data(), "trizelle");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 0);
    EXPECT_EQ(version->out, versionText("trizelle"));
    EXPECT_EQ(version->problems, "");

    words[1] = "250";
    argv[1] = words[1].data();
    // A plain pace asks for a game, so there is no answer at all, as opposed to an answer with
    // empty texts.
    EXPECT_FALSE(answerCommandLineText(2, argv.data(), "trizelle"));
}

}  // namespace
