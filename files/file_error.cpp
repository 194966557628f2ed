// The one-line report of an input or output error on a game file.
#include "files/file_error.h"

#include <cstdio>
#include <string>

#include "platform/machine.h"
#include "texts/texts.h"

void reportFileError(int errorNumber, const FileName& fileName) {
    // The report must stay on one line whatever bytes the name holds.
    std::string name = fileName.str();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    const std::string report = filled(Text::FileErrorReport, {std::to_string(errorNumber), name}) + "\n";
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
    platform::endProgram(errorNumber);
}
