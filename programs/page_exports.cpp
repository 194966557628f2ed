// What the web page asks of the game itself, between two turns of its event loop: taking in a
// saved game that the player chose; and what the game gives the page: the game after every
// completed turn, kept for the page's next visit (web/kept_game.js). Built into the web version only.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string_view>

#include "control/kept_game.h"
#include "files/game_file_import.h"

// clang-format off
// The page's storage, not the game's folder: the kept game is none of the player's saved games.
// Both are bytes of code page 437, kept one character per byte.
EM_JS(void, trizelle_keep_game, (const char* text, int length, const char* name, int nameLength), {
    if (Module.trizelleKeptGame) Module.trizelleKeptGame.keep(HEAPU8.slice(text, text + length),
                                                              HEAPU8.slice(name, name + nameLength));
});

// Gives 1 and fills `name` when the person asked to take up the kept game, put at `file` by the page.
EM_JS(int, trizelle_take_kept_game, (const char* file, char* name, int room), {
    const kept = Module.trizelleKeptGame;
    const taken = kept && kept.take(UTF8ToString(file));
    if (!taken) return 0;
    const length = Math.min(taken.length, room);
    HEAPU8.set(taken.subarray(0, length), name);
    return length + 1;
});
// clang-format on

namespace {

ImportOutcome lastImport;
// Outside the game's folder, where the file-name dialog cannot reach.
constexpr const char* KeptFile = "/tmp/kept.ind";

void keep(std::string_view fileText, const FileName& name) {
    const std::string_view shown = name.str();
    trizelle_keep_game(fileText.data(), static_cast<int>(fileText.size()), shown.data(),
                       static_cast<int>(shown.size()));
}

bool take(FileName& file, FileName& name) {
    char chosen[256] = {};
    const int given = trizelle_take_kept_game(KeptFile, chosen, static_cast<int>(sizeof chosen - 1));
    if (given == 0) return false;
    file = KeptFile;
    name = std::string_view(chosen, static_cast<std::size_t>(given - 1));
    return true;
}

// The web version keeps its games from the start of the program.
[[maybe_unused]] const bool keeperSet = (setGameKeeper({keep, take}), true);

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
