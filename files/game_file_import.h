// A game file brought in from outside the game (the web page's import): kept under the name the
// file-name dialog gives what is typed, and only when the loader would load it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/game_state.h"

enum class ImportVerdict {
    Stored = 0,
    // A file of that name is there, and replacing it was not asked for.
    NameTaken = 1,
    // The dialog cannot type the name: a character code page 437 lacks, a control character, a
    // folder, empty, too long.
    NameNotTypable = 2,
    // The template's name, which the dialog refuses.
    ReservedName = 3,
    // The first line is not the header line.
    NotAGameFile = 4,
    // A value the game cannot hold, or the file could not be read.
    BadValue = 5,
    // Good, but it could not be written.
    NotStored = 6,
    // "." or "..", or the name of a folder or of anything else than a file: no game is kept there.
    NotAFileName = 7,
};

struct ImportOutcome {
    ImportVerdict verdict = ImportVerdict::NameNotTypable;
    // The name the game knows the file by, as far as it could be made.
    FileName name;
    // The loader's or the saver's error number, 0 when none.
    int status = 0;
};

// The code page 437 bytes the file-name dialog keeps when `typedName` (UTF-8, maybe holding zero
// bytes) is typed on the keyboard, upper-cased as it does, each byte named by the character it
// shows (U+263A for 1, as platform::codePage437Text names it); nothing when it cannot be typed
// so: a character code page 437 lacks or a control character (a zero byte among them), a
// folder, empty, too long.
std::optional<std::string> importedFileName(std::string_view typedName);

// Checks the file at `source` and, when it loads as a saved game, writes a copy of it, byte for
// byte, under the name `typedName` (UTF-8) turns into in the current folder. A refused file
// leaves every file as it was. Storage that needs it is the caller's to commit: the page, which
// calls this between two turns of its event loop, where the program cannot wait for it.
ImportOutcome importGameFile(std::string_view typedName, const FileName& source, bool replace);
