// The one-line report of an input or output error on a game file.
#include "files/file_error.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "texts/rule_names.h"
#include "texts/texts.h"

namespace {

// The report must stay on one line whatever bytes the name holds.
std::string oneLineName(const FileName& fileName) {
    std::string name = fileName.str();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return name;
}

void report(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The rules by their names on the screen, turned back into the console's UTF-8.
std::string namesOf(const RuleSet& rules) {
    const std::vector<Text> names = ruleNameTexts(rules);
    if (names.empty()) return std::string(text(Text::OriginalRules));
    std::string joined;
    for (const Text name : names) {
        if (!joined.empty()) joined += ", ";
        joined += platform::codePage437Text(text(name));
    }
    return joined;
}

}  // namespace

void reportFileError(int errorNumber, const FileName& fileName) {
    report(filled(Text::FileErrorReport, {std::to_string(errorNumber), oneLineName(fileName)}));
    platform::endProgram(errorNumber);
}

void reportOtherRules(const FileName& fileName, const RuleSet& fileRules, const RuleSet& gameRules) {
    platform::closeSurface();
    report(filled(Text::OtherRulesReport, {oneLineName(fileName), namesOf(fileRules), namesOf(gameRules)}));
    platform::endProgram(1);
}
