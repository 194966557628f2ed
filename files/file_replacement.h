// Puts a whole text into a file without ever leaving the file's previous contents half overwritten.
#pragma once

#include <string_view>

#include "rules/game_state.h"

// Writes `contents` to a temporary file beside `fileName`, flushes it to the disk and renames it
// over `fileName`. On any failure the temporary file is removed, the old file stays as it was and
// the error is reported: the system's code when the file cannot be created, 101 when the
// contents could not all be written.
void replaceFileContents(const FileName& fileName, std::string_view contents);
