// The name of a game file as the game hands it to the system, whose machine makes of it the name
// the system knows (platform::fileNameForWriting, fileNameForReading).
#pragma once

#include <string>

#include "rules/game_state.h"

// The name ends at its first zero byte, as every name did on the system the game was written for
// (an extended key typed during play could once put one there). A name that this leaves empty is
// the one the file-name dialog gives an empty name: "A". A name that was empty stays empty.
std::string systemFileName(const FileName& fileName);
