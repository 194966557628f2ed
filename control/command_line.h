// The command line: the pace and the player's options read into one record, and the usage text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_set.h"
#include "screen/player_aids.h"
#include "texts/texts.h"

// What the player asked for on the command line. A feature chosen by an option keeps its choice here.
struct CommandLineOptions {
    std::int16_t pace = 500;  // as with no argument at all
    PlayerAids aids;          // all off
    // Online play, off unless asked for: a room to host on a server, or one to join.
    std::string onlineServer;
    std::string joinLink;
    std::vector<std::string> seats;  // the names of the seats this machine plays, once each
    int waitSeconds = 120;           // how long anything from the other machines is waited for
    std::string onlineCa;            // the authorities a TLS server's certificate must come from
    Language language = Language::French;  // of every text the game shows or prints
    bool keyboardPlay = false;             // the arrows, Enter, Space and F1 to F6 stand for the mouse
    RuleSet rules;                         // the game's own unless a variant is chosen
    bool journal = false;                  // every game's record is written into journal/
    std::string replayFile;                // a game record to replay before anything else
    bool advice = false;                   // the middle button on the board asks for a hint
    bool movePanel = false;                // the move list beside the picture, in a game too
};

enum class CommandLineRequest {
    Play,         // the game, with the options
    ShowUsage,    // --help
    ShowVersion,  // --version
    ShowStatistics,  // --bilan: the journal's games, told in a table
    Mistake,      // an option without the value it needs, or with one it refuses
};

struct CommandLine {
    CommandLineRequest request = CommandLineRequest::Play;
    CommandLineOptions options;
    std::string mistake;  // what is wrong, for a Mistake
};

// Words of the option table: one of the game's texts, said in the language asked for, or the
// words themselves, the same in every language.
class OptionWords {
public:
    constexpr OptionWords(const char* words) : words_(words) {}
    constexpr OptionWords(Text id) : id_(id), named_(true) {}
    std::string_view in(Language language) const { return named_ ? text(id_, language) : words_; }
    std::string_view str() const { return in(currentLanguage()); }
    operator std::string_view() const { return str(); }
    bool empty() const { return !named_ && words_.empty(); }

private:
    std::string_view words_;
    Text id_ = Text::OkLabel;
    bool named_ = false;
};

// One option of the table. Written "--name", or, when it names a value, "--name VALUE" or
// "--name=VALUE". `take` puts it into the command line; it answers false for a value it refuses.
struct CommandLineOption {
    std::string_view name;  // with its two dashes, the same in every language
    OptionWords valueName;  // empty for an option without a value
    OptionWords description;
    bool (*take)(CommandLine& line, std::string_view value);
};

// The game's options: one entry for each.
std::span<const CommandLineOption> gameOptions();

// Reads the arguments that follow the program's name. Options are taken wherever they stand;
// the first of the other arguments is the pace, and the rest are ignored. An argument that only
// looks like an option ("-h", "--help=1", "--anything") is an ordinary argument.
CommandLine readCommandLine(std::span<const std::string_view> arguments,
                            std::span<const CommandLineOption> options = gameOptions());
CommandLine readCommandLine(int argc, char** argv, std::span<const CommandLineOption> options = gameOptions());

// The text --help prints for the executable `program`.
std::string usageText(std::string_view program, std::span<const CommandLineOption> options = gameOptions(),
                      Language language = currentLanguage());
std::string versionText(std::string_view program);

// What the command line asks for besides a game, written out: the status to end with, the text for
// the standard output and the text for the standard error.
struct CommandLineAnswer {
    int status = 0;
    std::string out;
    std::string problems;
};

// Answers what the command line asks for besides a game, before any machine is set up (the
// scripted program would otherwise wait for its script first): the usage or the version on `out`,
// status 0; a mistake on `problems`, status 64, the status of input that cannot be read. Nothing
// when the game is to be played. `program` is the executable's name.
std::optional<int> answerCommandLine(int argc, char** argv, std::string_view program, std::ostream& out,
                                     std::ostream& problems,
                                     std::span<const CommandLineOption> options = gameOptions());
// The same answer as text, for a program that writes it without the C++ streams.
std::optional<CommandLineAnswer> answerCommandLineText(int argc, char** argv, std::string_view program,
                                                       std::span<const CommandLineOption> options = gameOptions());
