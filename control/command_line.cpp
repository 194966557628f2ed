// The command line: the table of options, reading the arguments, and what --help and --version print.
#include "control/command_line.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "control/game.h"
#include "control/journal_table.h"
#include "control/options_file.h"
#include "control/replay.h"

#ifndef TRIZELLE_VERSION
// Must stay a string literal, because versionText joins it to its neighbours at compile time.
// Without a definition from the build, --version prints "trizelle ?".
#define TRIZELLE_VERSION "?"
#endif

namespace {

// One entry an option; a feature's option keeps its choice in CommandLineOptions. These two end
// the program with an answer, before anything else is read.
constexpr CommandLineOption GameOptions[] = {
    {"--help", "", Text::HelpOption,
     [](CommandLine& line, std::string_view) {
         // Any request other than Play ends the reading, so a --langue placed before --help sets
         // the language of the usage and one placed after it is not read.
         line.request = CommandLineRequest::ShowUsage;
         return true;
     }},
    {"--version", "", Text::VersionOption,
     [](CommandLine& line, std::string_view) {
         line.request = CommandLineRequest::ShowVersion;
         return true;
     }},
    {"--hints", "", Text::HintsOption,
     [](CommandLine& line, std::string_view) {
         line.options.aids.hints = true;
         return true;
     }},
    {"--trace", "", Text::TraceOption,
     [](CommandLine& line, std::string_view) {
         line.options.aids.trace = true;
         return true;
     }},
    {"--palette", Text::ValueName, Text::PaletteOption,
     [](CommandLine& line, std::string_view value) {
         // An unknown name leaves the palette as it was and is refused.
         const std::optional<BranchPalette> palette = branchPaletteNamed(value);
         if (palette) line.options.aids.palette = *palette;
         return palette.has_value();
     }},
    {"--epais", "", Text::ThickOption,
     [](CommandLine& line, std::string_view) {
         line.options.aids.thick = true;
         return true;
     }},
    {"--online", Text::ValueUrl, Text::OnlineOption,
     [](CommandLine& line, std::string_view value) {
         // Hosting and joining exclude each other: each of the two options looks at the other's
         // field, so whichever comes second is refused. The value is stored before the check, but
         // a refusal turns the line into a mistake.
         line.options.onlineServer = value;
         return !value.empty() && line.options.joinLink.empty();
     }},
    {"--join", Text::ValueLink, Text::JoinOption,
     [](CommandLine& line, std::string_view value) {
         line.options.joinLink = value;
         return !value.empty() && line.options.onlineServer.empty();
     }},
    {"--seat", Text::ValueName, Text::SeatOption,
     [](CommandLine& line, std::string_view value) {
         // The option may be repeated, and each use adds a seat in the order given.
         line.options.seats.emplace_back(value);
         return !value.empty();
     }},
    {"--wait", Text::ValueNumber, Text::WaitOption,
     [](CommandLine& line, std::string_view value) {
         int seconds = 0;
         for (const char c : value) {
             // The bound is tested before the next digit is added, so the number stays below about
             // a million and cannot overflow. "120" goes through 1, 12 and 120; a sign, a space or
             // a letter is refused.
             if (c < '0' || c > '9' || seconds > 100000) return false;
             seconds = seconds * 10 + (c - '0');
         }
         line.options.waitSeconds = seconds;
         // Both "0" and an empty value end here with 0 and are refused.
         return seconds > 0;
     }},
    {"--ca", Text::ValueFile, Text::CaOption,
     [](CommandLine& line, std::string_view value) {
         // Only the name is kept; the file is not opened while the arguments are read.
         line.options.onlineCa = value;
         return !value.empty();
     }},
    {"--options", Text::ValueName, Text::OptionsOption,
     [](CommandLine& line, std::string_view value) { return readOptionsFile(line, value); }},
    {"--clavier", "", Text::KeyboardOption,
     [](CommandLine& line, std::string_view) {
         line.options.keyboardPlay = true;
         return true;
     }},
    // The rules a player may choose instead of the game's own, each on its own.
    {"--saut-court", "", Text::ShortJumpsOption,
     [](CommandLine& line, std::string_view) {
         // Each rule option changes one field of the rule set and leaves the others alone, so they
         // combine in any order.
         line.options.rules.jumps = JumpReach::Short;
         return true;
     }},
    {"--verrouillee", "", Text::GoalLockOption,
     [](CommandLine& line, std::string_view) {
         line.options.rules.goalLock = true;
         return true;
     }},
    {"--antiblocage", "", Text::AntiBlockOption,
     [](CommandLine& line, std::string_view) {
         line.options.rules.antiBlock = true;
         return true;
     }},
    {"--une-branche", "", Text::OneBranchOption,
     [](CommandLine& line, std::string_view) {
         line.options.rules.twoPlayerBranches = TwoPlayerBranches::One;
         return true;
     }},
    {"--journal", "", Text::JournalOption,
     [](CommandLine& line, std::string_view) {
         line.options.journal = true;
         return true;
     }},
    {"--bilan", "", Text::StatisticsOption,
     [](CommandLine& line, std::string_view) {
         // A request like --help: it ends the reading, and the table is printed instead of a game
         // being played.
         line.request = CommandLineRequest::ShowStatistics;
         return true;
     }},
    {"--conseil", "", Text::AdviceOption,
     [](CommandLine& line, std::string_view) {
         line.options.advice = true;
         return true;
     }},
    {"--coups", "", Text::MoveListOption,
     [](CommandLine& line, std::string_view) {
         line.options.movePanel = true;
         return true;
     }},
    // The record is read at once, so that a bad one is told like any refused value.
    {"--revoir", Text::ValueName, Text::ReplayOption,
     [](CommandLine& line, std::string_view value) {
         // Only whether the record can be read matters here: the result is dropped and the name
         // kept. The reader is given the mistake text to fill and the language chosen so far, so a
         // --langue meant for its message has to come first.
         line.options.replayFile = value;
         return !value.empty() && readRecordFile(value, line.mistake, line.options.language).has_value();
     }},
    // Taken at once, so that what follows (an options file's mistakes, the usage) is said in it.
    {"--langue", Text::ValueLanguage, Text::LanguageOption,
     [](CommandLine& line, std::string_view value) {
         // A refused name leaves the language unchanged, so the mistake is told in the one in
         // force before.
         const std::optional<Language> language = languageNamed(value);
         if (language) line.options.language = *language;
         return language.has_value();
     }},
};

// What the usage says of each executable besides the options: what it reads on its standard
// input, and where it plays.
struct ProgramNotes {
    std::string_view program;
    std::string_view input;
    // Empty when the usage has no extra line for the program.
    std::optional<Text> notes;
};

// The names must match the one each executable passes to usageText; another name still gets a
// usage, without these notes.
constexpr std::array<ProgramNotes, 2> Programs{{
    {"trizelle", "", Text::LauncherNote},
    {"trizelle-headless", " < SCRIPT", Text::ScriptNote},
}};

// The name must match in full, dashes included; no abbreviation is tried. The pointer leads into
// the caller's table and is valid only as long as that table.
const CommandLineOption* findOption(std::span<const CommandLineOption> options, std::string_view name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const CommandLineOption& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

std::string optionTitle(const CommandLineOption& option, Language language) {
    // An option with a value shows the value's name after a space, as the user would type it; one
    // without shows its name alone.
    std::string title{option.name};
    if (!option.valueName.empty()) title.append(" ").append(option.valueName.in(language));
    return title;
}

}  // namespace

// The table has static storage, so the span can be kept for the whole run.
std::span<const CommandLineOption> gameOptions() { return GameOptions; }

CommandLine readCommandLine(std::span<const std::string_view> arguments, std::span<const CommandLineOption> options) {
    CommandLine line;
    bool paceSeen = false;
    // The loop ends as soon as an option or a mistake changes the request, so the first mistake is
    // the one told.
    for (std::size_t i = 0; i < arguments.size() && line.request == CommandLineRequest::Play; ++i) {
        const std::string_view argument = arguments[i];
        // Only an argument with two dashes is split at its equals sign: "--wait=30" gives the name
        // "--wait" and the value "30". Without a sign the position is npos, and the substring
        // below is the whole argument.
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const CommandLineOption* option = findOption(options, argument.substr(0, equals));
        // "--name=VALUE" is an option only when the option takes a value.
        if (option != nullptr && equals != std::string_view::npos && option->valueName.empty()) option = nullptr;
        if (option == nullptr) {
            // The pace stays the first argument that is not an option; the others are ignored.
            if (!paceSeen) line.options.pace = parsePace(argument);
            // Set even when the argument makes no sense as a pace, so "--help=1" in first place
            // uses up the pace and a number after it is ignored.
            paceSeen = true;
            continue;
        }
        std::string_view value;
        if (!option->valueName.empty()) {
            if (equals != std::string_view::npos) {
                // "--seat=" gives an empty value here and does not fall through to the next
                // argument; the option then refuses it.
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, so "--seat --help" names a
                // seat "--help" and shows no usage. Advancing the index keeps it from being read a
                // second time.
                value = arguments[++i];
            } else {
                line.request = CommandLineRequest::Mistake;
                // Reached when the option is the last argument. The message names the value
                // expected, in the language chosen so far.
                line.mistake = filled(Text::OptionNeedsValue, {option->name, option->valueName.in(line.options.language)},
                                      line.options.language);
                break;
            }
        }
        // True means only that the value was accepted; the option may also have changed the
        // request, which the loop's condition then sees.
        if (!option->take(line, value)) {
            line.request = CommandLineRequest::Mistake;
            // An option may say itself what is wrong (the options file names its line).
            if (line.mistake.empty())
                line.mistake = filled(Text::OptionRefusesValue, {option->name, value}, line.options.language);
        }
    }
    return line;
}

CommandLine readCommandLine(int argc, char** argv, std::span<const CommandLineOption> options) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + std::max(argc, 1));
    // The views point into argv, while the texts in the options are strings of their own and
    // outlive this vector.
    return readCommandLine(arguments, options);
}

std::string usageText(std::string_view program, std::span<const CommandLineOption> options, Language language) {
    const auto found = std::find_if(Programs.begin(), Programs.end(),
                                    [&](const ProgramNotes& entry) { return entry.program == program; });
    // A program that is not in the table gets empty notes, so its usage line has no input part.
    const ProgramNotes notes = found == Programs.end() ? ProgramNotes{} : *found;

    // The global text() needs its colons, since the string declared next hides the name.
    auto say = [language](Text id) { return std::string(::text(id, language)); };
    std::string text = filled(Text::UsageLine, {program, notes.input}, language) + "\n";
    text += say(Text::UsageAbout) + "\n\n";

    // Titles and descriptions in two columns; a description goes on over several lines.
    std::vector<std::pair<std::string, std::string_view>> rows{
        {say(Text::PaceTitle), ::text(Text::PaceDescription, language)}};
    // Becomes true once one option takes a value; only then does the usage explain how values are
    // written.
    bool valueOptions = false;
    for (const CommandLineOption& option : options) {
        rows.emplace_back(optionTitle(option, language), option.description.in(language));
        valueOptions = valueOptions || !option.valueName.empty();
    }
    std::size_t width = 0;
    // The longest title sets the column for all rows, so every row must be gathered before the
    // first is written.
    for (const auto& row : rows) width = std::max(width, row.first.size());
    for (const auto& [title, description] : rows) {
        std::string_view rest = description;
        // Two spaces, the title, then padding to two past the widest. With a width of 12, a title
        // of 6 gets 8 spaces, and the description starts after 16 characters.
        std::string lead = "  " + title + std::string(width - title.size() + 2, ' ');
        for (;;) {
            const std::size_t end = rest.find('\n');
            text += lead + std::string(rest.substr(0, end)) + "\n";
            // The last piece has no line break and ends the row. An empty description passes here
            // once too, so its title is still printed.
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
            // Later lines get blanks up to the same column: 12 + 4 is 16 again.
            lead = std::string(width + 4, ' ');
        }
    }
    if (valueOptions) text += say(Text::ValueWritten) + "\n";

    text += "\n" + say(Text::TemplateNote) + "\n";
    if (notes.notes) text += say(*notes.notes) + "\n";
    text += say(Text::ComputerNote) + "\n\n" + say(Text::OnlineNote) + "\n";
    return text;
}

// The space, the version and the line break are one literal by the time they are appended.
std::string versionText(std::string_view program) { return std::string(program) + " " TRIZELLE_VERSION "\n"; }

std::optional<CommandLineAnswer> answerCommandLineText(int argc, char** argv, std::string_view program,
                                                       std::span<const CommandLineOption> options) {
    const CommandLine line = readCommandLine(argc, argv, options);
    switch (line.request) {
        case CommandLineRequest::Play:
            // Nothing to answer: the options read here are dropped, and the caller goes on to the
            // game.
            return std::nullopt;
        case CommandLineRequest::ShowUsage:
            return CommandLineAnswer{0, usageText(program, options, line.options.language), ""};
        case CommandLineRequest::ShowVersion:
            return CommandLineAnswer{0, versionText(program), ""};
        case CommandLineRequest::ShowStatistics:
            return CommandLineAnswer{0, statisticsText(line.options.language), ""};
        case CommandLineRequest::Mistake:
            // Only a mistake has a status other than 0 and fills the error text: one line for what
            // is wrong, one pointing to the help.
            return CommandLineAnswer{64, "",
                                     std::string(program) + " : " + line.mistake + "\n" +
                                         filled(Text::HelpHint, {program}, line.options.language) + "\n"};
    }
    // Every request returns above; this covers a value outside the enumeration.
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, char** argv, std::string_view program, std::ostream& out,
                                     std::ostream& problems, std::span<const CommandLineOption> options) {
    const std::optional<CommandLineAnswer> answer = answerCommandLineText(argc, argv, program, options);
    if (!answer) return std::nullopt;
    // Each stream is written and flushed only when it has text, so the answer is out before the
    // caller ends with the status.
    if (!answer->out.empty()) out << answer->out << std::flush;
    if (!answer->problems.empty()) problems << answer->problems << std::flush;
    return answer->status;
}
