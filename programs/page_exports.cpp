// What the web page asks of the game itself, between two turns of its event loop: taking in a
// saved game that the player chose. Built into the web version only.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string_view>

#include "files/game_file_import.h"

namespace {

ImportOutcome lastImport;

}  // namespace

// `name` is the chosen file's own name, `length` bytes of UTF-8 (a zero byte among them is a
// character of the name, which no game file has), `source` where the page has put its bytes;
// gives the verdict's number (files/game_file_import.h) and keeps the error number for the next call.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_import_game(const char* name, int length, const char* source,
                                                         int replace) {
    const std::string_view typed(name, static_cast<std::size_t>(length < 0 ? 0 : length));
    lastImport = importGameFile(typed, FileName(source), replace != 0);
    return static_cast<int>(lastImport.verdict);
}

extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_import_status() { return lastImport.status; }
