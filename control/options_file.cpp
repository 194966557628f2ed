// The options file: each line checked against the option table and taken as the command line would.
#include "control/options_file.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr std::string_view Blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool refuse(CommandLine& line, std::string_view fileName, int number, const std::string& why) {
    line.mistake = std::string(fileName) + ", ligne " + std::to_string(number) + " : " + why;
    return false;
}

}  // namespace

bool takeOptionsText(CommandLine& line, std::istream& text, std::string_view fileName,
                     std::span<const CommandLineOption> options) {
    const std::string all{std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>()};
    return takeOptionsText(line, std::string_view(all), fileName, options);
}

bool takeOptionsText(CommandLine& line, std::string_view text, std::string_view fileName,
                     std::span<const CommandLineOption> options) {
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view raw = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        const std::string_view written = trimmed(raw);
        if (written.empty() || written.front() == '#') continue;
        std::string_view entry = written;
        if (entry.starts_with("--")) entry.remove_prefix(2);
        const std::size_t end = entry.find_first_of(" \t=");
        const std::string name = "--" + std::string(entry.substr(0, end));
        const std::string_view value =
            end == std::string_view::npos ? std::string_view{} : trimmed(entry.substr(end + 1));
        const auto found = std::find_if(options.begin(), options.end(),
                                        [&](const CommandLineOption& option) { return option.name == name; });
        const std::string quoted = "« " + std::string(written) + " »";
        if (found == options.end()) return refuse(line, fileName, number, quoted + " n'est pas une option du jeu");
        if (name == "--help" || name == "--version" || name == "--options")
            return refuse(line, fileName, number, "l'option " + name + " n'a pas sa place dans un fichier d'options");
        if (found->valueName.empty() && end != std::string_view::npos)
            return refuse(line, fileName, number, "l'option " + name + " ne prend pas de valeur");
        if (!found->valueName.empty() && value.empty())
            return refuse(line, fileName, number, "l'option " + name + " attend " + std::string(found->valueName));
        if (!found->take(line, value))
            return refuse(line, fileName, number, "l'option " + name + " n'accepte pas " + std::string(value));
    }
    return true;
}

bool readOptionsFile(CommandLine& line, std::string_view fileName) {
    // Read through the C streams, as the game reads its other files: see main.cpp.
    std::FILE* file = std::fopen(std::string(fileName).c_str(), "rb");
    if (file == nullptr) {
        line.mistake = "le fichier d'options " + std::string(fileName) + " ne peut pas être lu";
        return false;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    return takeOptionsText(line, std::string_view(text), fileName);
}
