// The file-name dialog: a game file name typed for loading or saving, refused when reserved or missing.
#pragma once

#include "rules/game_state.h"

// Leaves the cursor shown. On return fileName holds the upper-cased name ("A" when nothing was typed).
void fileNameDialog(FileName& fileName, bool loadMode, bool& dialogCancelled);

// A regular file exists under the name exactly as typed.
bool gameFileExists(const FileName& name);
