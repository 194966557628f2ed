// The command line: the table of options, reading the arguments, and what --help and --version print.
#include "control/command_line.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "control/game.h"
#include "control/options_file.h"

#ifndef TRIZELLE_VERSION
#define TRIZELLE_VERSION "?"
#endif

namespace {

// One entry an option; a feature's option keeps its choice in CommandLineOptions. These two end
// the program with an answer, before anything else is read.
constexpr CommandLineOption GameOptions[] = {
    {"--help", "", "affiche cette aide et s'arrête",
     [](CommandLine& line, std::string_view) {
         line.request = CommandLineRequest::ShowUsage;
         return true;
     }},
    {"--version", "", "affiche la version et s'arrête",
     [](CommandLine& line, std::string_view) {
         line.request = CommandLineRequest::ShowVersion;
         return true;
     }},
    {"--hints", "", "marque les trous où le pion choisi peut aller",
     [](CommandLine& line, std::string_view) {
         line.options.aids.hints = true;
         return true;
     }},
    {"--trace", "", "marque les trous par où est passé le dernier coup",
     [](CommandLine& line, std::string_view) {
         line.options.aids.trace = true;
         return true;
     }},
    {"--palette", "NOM",
     "couleurs des pions : standard, ou daltonien (numérotés)",
     [](CommandLine& line, std::string_view value) {
         const std::optional<BranchPalette> palette = branchPaletteNamed(value);
         if (palette) line.options.aids.palette = *palette;
         return palette.has_value();
     }},
    {"--online", "URL",
     "crée une partie en ligne sur nats://HOTE:PORT (tls:// par TLS)",
     [](CommandLine& line, std::string_view value) {
         line.options.onlineServer = value;
         return !value.empty() && line.options.joinLink.empty();
     }},
    {"--join", "LIEN",
     "rejoint la partie en ligne de ce lien, trizelle://...",
     [](CommandLine& line, std::string_view value) {
         line.options.joinLink = value;
         return !value.empty() && line.options.onlineServer.empty();
     }},
    {"--seat", "NOM",
     "en ligne, joue la place de ce nom (une option par place)",
     [](CommandLine& line, std::string_view value) {
         line.options.seats.emplace_back(value);
         return !value.empty();
     }},
    {"--wait", "N",
     "en ligne, attend les autres N secondes au plus (120 par défaut)",
     [](CommandLine& line, std::string_view value) {
         int seconds = 0;
         for (const char c : value) {
             if (c < '0' || c > '9' || seconds > 100000) return false;
             seconds = seconds * 10 + (c - '0');
         }
         line.options.waitSeconds = seconds;
         return seconds > 0;
     }},
    {"--ca", "FICHIER",
     "en ligne par TLS : autorités du serveur (PEM), sinon le système",
     [](CommandLine& line, std::string_view value) {
         line.options.onlineCa = value;
         return !value.empty();
     }},
    {"--options", "NOM",
     "lit des options dans le fichier NOM, une par ligne",
     [](CommandLine& line, std::string_view value) { return readOptionsFile(line, value); }},
};

// What the usage says of each executable besides the options: what it reads on its standard
// input, and where it plays.
struct ProgramNotes {
    std::string_view program;
    std::string_view input;
    std::string_view notes;
};

constexpr std::array<ProgramNotes, 2> Programs{{
    {"trizelle", "",
     "Installé, le lanceur trizelle démarre le jeu dans le dossier du joueur,\n"
     "$XDG_DATA_HOME/trizelle (par défaut ~/.local/share/trizelle), où il met\n"
     "le modèle, avec les options du fichier $XDG_CONFIG_HOME/trizelle/options\n"
     "(par défaut ~/.config/trizelle/options), s'il existe.\n"},
    {"trizelle-headless", " < SCRIPT",
     "Le script (souris, clavier, images à écrire) est lu en entier sur l'entrée\n"
     "standard avant que le jeu ne démarre ; l'écran est en mémoire et l'horloge\n"
     "virtuelle.\n"},
}};

const CommandLineOption* findOption(std::span<const CommandLineOption> options, std::string_view name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const CommandLineOption& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

std::string optionTitle(const CommandLineOption& option) {
    std::string title{option.name};
    if (!option.valueName.empty()) title.append(" ").append(option.valueName);
    return title;
}

}  // namespace

std::span<const CommandLineOption> gameOptions() { return GameOptions; }

CommandLine readCommandLine(std::span<const std::string_view> arguments, std::span<const CommandLineOption> options) {
    CommandLine line;
    bool paceSeen = false;
    for (std::size_t i = 0; i < arguments.size() && line.request == CommandLineRequest::Play; ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const CommandLineOption* option = findOption(options, argument.substr(0, equals));
        // "--name=VALUE" is an option only when the option takes a value.
        if (option != nullptr && equals != std::string_view::npos && option->valueName.empty()) option = nullptr;
        if (option == nullptr) {
            // The pace stays the first argument that is not an option; the others are ignored.
            if (!paceSeen) line.options.pace = parsePace(argument);
            paceSeen = true;
            continue;
        }
        std::string_view value;
        if (!option->valueName.empty()) {
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                line.request = CommandLineRequest::Mistake;
                line.mistake = "l'option " + std::string(option->name) + " attend " + std::string(option->valueName);
                break;
            }
        }
        if (!option->take(line, value)) {
            line.request = CommandLineRequest::Mistake;
            // An option may say itself what is wrong (the options file names its line).
            if (line.mistake.empty())
                line.mistake = "l'option " + std::string(option->name) + " n'accepte pas " + std::string(value);
        }
    }
    return line;
}

CommandLine readCommandLine(int argc, char** argv, std::span<const CommandLineOption> options) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + std::max(argc, 1));
    return readCommandLine(arguments, options);
}

std::string usageText(std::string_view program, std::span<const CommandLineOption> options) {
    const auto found = std::find_if(Programs.begin(), Programs.end(),
                                    [&](const ProgramNotes& entry) { return entry.program == program; });
    const ProgramNotes notes = found == Programs.end() ? ProgramNotes{} : *found;

    std::string text = "Utilisation : " + std::string(program) + " [CADENCE] [OPTION]..." + std::string(notes.input) + "\n";
    text += "Dames chinoises pour 2, 3, 4 ou 6 joueurs qui partagent un ordinateur.\n\n";

    // Titles and descriptions in two columns; a description goes on over several lines.
    std::vector<std::pair<std::string, std::string_view>> rows{
        {"CADENCE", "la cadence de la souris en millisecondes, de 1 à 32767 (500 par\n"
                    "défaut, et pour 0 ou un argument qui n'est pas fait que de\n"
                    "chiffres) : un bouton tenu agit de nouveau tous les trois\n"
                    "cinquièmes de la cadence. C'est le premier argument qui n'est\n"
                    "pas une option."}};
    bool valueOptions = false;
    for (const CommandLineOption& option : options) {
        rows.emplace_back(optionTitle(option), option.description);
        valueOptions = valueOptions || !option.valueName.empty();
    }
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    for (const auto& [title, description] : rows) {
        std::string_view rest = description;
        std::string lead = "  " + title + std::string(width - title.size() + 2, ' ');
        for (;;) {
            const std::size_t end = rest.find('\n');
            text += lead + std::string(rest.substr(0, end)) + "\n";
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
            lead = std::string(width + 4, ' ');
        }
    }
    if (valueOptions) text += "Une option suivie d'une valeur s'écrit aussi --option=VALEUR.\n";

    text += "\nLe jeu lit le modèle trizel2.ind dans le dossier courant et y enregistre\nles parties.\n";
    text += notes.notes;
    text += "Un joueur nommé « Ordinateur » dans la liste des joueurs est joué par\n"
            "l'ordinateur : « Ordinateur 1 » débutant, « Ordinateur 2 » moyen,\n"
            "« Ordinateur 3 » ou « Ordinateur » fort.\n"
            "\nEn ligne : l'hôte lance « trizelle --online nats://HOTE:PORT », nomme les\n"
            "joueurs comme d'habitude et donne le lien affiché ; chacun des autres lance\n"
            "« trizelle --join LIEN --seat NOM ». L'hôte joue les places qu'il nomme avec\n"
            "--seat, ou la première s'il n'en nomme aucune ; les autres attendent chacune\n"
            "le joueur qui la prend, pour toute la partie. Chaque joueur joue depuis un\n"
            "dossier à lui qui contient trizel2.ind. Le serveur, deux programmes qui restent\n"
            "en marche :\n"
            "  TRZ_NAME=trizelle TRZ_PORT=4222 TRZ_WS_PORT=8080 TRZ_STORE=DOSSIER \\\n"
            "  TRZ_OPERATOR_PASSWORD=... nats-server -c online/nats/server.conf\n"
            "  TRZ_OPERATOR_PASSWORD=... trizelle-rooms --serve nats://127.0.0.1:4222\n"
            "(TRZ_STORE : un dossier où le serveur peut écrire ; trizelle-rooms --help, et\n"
            "le README pour TLS, TRZ_TLS_CERT, TRZ_TLS_KEY et TRZ_CA_FILE).\n";
    return text;
}

std::string versionText(std::string_view program) { return std::string(program) + " " TRIZELLE_VERSION "\n"; }

std::optional<CommandLineAnswer> answerCommandLineText(int argc, char** argv, std::string_view program,
                                                       std::span<const CommandLineOption> options) {
    const CommandLine line = readCommandLine(argc, argv, options);
    switch (line.request) {
        case CommandLineRequest::Play:
            return std::nullopt;
        case CommandLineRequest::ShowUsage:
            return CommandLineAnswer{0, usageText(program, options), ""};
        case CommandLineRequest::ShowVersion:
            return CommandLineAnswer{0, versionText(program), ""};
        case CommandLineRequest::Mistake:
            return CommandLineAnswer{64, "",
                                     std::string(program) + " : " + line.mistake + "\n" + "« " + std::string(program) +
                                         " --help » donne la liste des options.\n"};
    }
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, char** argv, std::string_view program, std::ostream& out,
                                     std::ostream& problems, std::span<const CommandLineOption> options) {
    const std::optional<CommandLineAnswer> answer = answerCommandLineText(argc, argv, program, options);
    if (!answer) return std::nullopt;
    if (!answer->out.empty()) out << answer->out << std::flush;
    if (!answer->problems.empty()) problems << answer->problems << std::flush;
    return answer->status;
}
