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
    line.mistake = filled(Text::OptionsFileLine, {fileName, std::to_string(number), why}, line.options.language);
    return false;
}

// What is wrong with an option, said in the language chosen so far.
std::string fault(const CommandLine& line, Text id, std::string_view name, std::string_view value = {}) {
    return filled(id, {name, value}, line.options.language);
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
        if (found == options.end()) return refuse(line, fileName, number, fault(line, Text::NotAnOption, written));
        if (name == "--help" || name == "--version" || name == "--options")
            return refuse(line, fileName, number, fault(line, Text::NotInOptionsFile, name));
        if (found->valueName.empty() && end != std::string_view::npos)
            return refuse(line, fileName, number, fault(line, Text::TakesNoValue, name));
        if (!found->valueName.empty() && value.empty())
            return refuse(line, fileName, number,
                          fault(line, Text::OptionNeedsValue, name, found->valueName.in(line.options.language)));
        if (!found->take(line, value))
            return refuse(line, fileName, number, fault(line, Text::OptionRefusesValue, name, value));
    }
    return true;
}

bool readOptionsFile(CommandLine& line, std::string_view fileName) {
    // Read through the C streams, as the game reads its other files: see main.cpp.
    std::FILE* file = std::fopen(std::string(fileName).c_str(), "rb");
    if (file == nullptr) {
        line.mistake = filled(Text::OptionsFileUnreadable, {fileName}, line.options.language);
        return false;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    return takeOptionsText(line, std::string_view(text), fileName);
}
