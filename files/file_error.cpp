// The one-line report of an input or output error on a game file.
#include "files/file_error.h"

#include <cstdio>
#include <string>

#include "platform/machine.h"

void reportFileError(int errorNumber, const FileName& fileName) {
    // The report must stay on one line whatever bytes the name holds.
    std::string name = fileName.str();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    std::printf("Erreur d'entree/sortie %d : fichier %s\n", errorNumber, name.c_str());
    std::fflush(stdout);
    platform::endProgram(errorNumber);
}
