// Plays arbitrary bytes as a game file on the headless machine and judges how the game ended:
// loaded as a saved game and as the template, played, saved under typed names and loaded back.
#include "fuzzed_game_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>

#include "control/game.h"
#include "endgame_files.h"
#include "files/game_file.h"
#include "fuzz_support.h"
#include "fuzzed_games.h"
#include "in_process_game.h"
#include "platform/headless/headless.h"
#include "rules/board.h"
#include "rules/game_state.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr const char* PlayedOutName = "OUT.IND";
constexpr const char* EndingName = "ENDING.IND";

void writeBytes(const char* name, std::span<const std::uint8_t> bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The template as the work folder held it at the first run; a run writes the bytes in its place.
const std::string& templateBytes() {
    static const std::string bytes = [] {
        std::ifstream file(TemplateFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

const Board& templateGeometry() {
    static const Board geometry = [] {
        const Outcome loaded = loadSaved(TemplateFileName);
        return loaded.state.board;
    }();
    return geometry;
}

int playFromStart(const std::string& script) {
    game = GameState{};
    headless::loadScript(script);
    char program[] = "trizelle";
    char pace[] = "1";
    char* argv[] = {program, pace, nullptr};
    return headless::run([&] { trizelleMain(2, argv); });
}

// A file the game saved must load, and saving what it loaded must give the very same bytes.
std::string checkSavedFile(const std::string& name, bool& saved) {
    if (name == FuzzedFileName || !fs::is_regular_file(name)) return {};
    saved = true;
    const Outcome loaded = loadSaved(name);
    if (loaded.status != 0) return "the saved " + name + " does not load back: status " + std::to_string(loaded.status);
    constexpr const char* Again = "AGAIN.CHK";
    if (const int status = saveState(loaded.state, Again); status != 0)
        return "saving the loaded " + name + " again ended with status " + std::to_string(status);
    std::ifstream first(name, std::ios::binary), second(Again, std::ios::binary);
    const std::string a((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    const std::string b((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
    fs::remove(Again);
    if (a != b) return "the saved " + name + " does not save again byte for byte";
    return {};
}

// The bytes as the template of a new game started with "Nouvelle partie", saved under a name
// typed from the bytes and loaded back through "Charger".
std::string newGameFromTemplate(std::span<const std::uint8_t> bytes, FuzzedPaths& taken) {
    writeBytes(TemplateFileName, bytes);
    const NamedScript run = newGameScript(bytes, templateGeometry());
    const int status = playFromStart(run.script);
    const std::string& original = templateBytes();
    writeBytes(TemplateFileName, std::span(reinterpret_cast<const std::uint8_t*>(original.data()), original.size()));
    // A name made of dots alone names a folder: the system refuses to save onto it.
    std::set<int> allowed = soundStatuses();
    if (run.fileName == "." || run.fileName == "..") allowed.insert(EISDIR);
    if (std::string fault = verdict("a new game from the bytes as the template", status, allowed); !fault.empty())
        return fault;
    const std::string fault = checkSavedFile(run.fileName, taken.newGameSaved);
    std::error_code ignored;
    if (run.fileName != FuzzedFileName && fs::is_regular_file(run.fileName, ignored)) fs::remove(run.fileName, ignored);
    return fault;
}

// A game one step from its end, with the names of the loaded game, won from the board; the
// victory screen takes keys typed from the bytes.
std::string victory(const GameState& loaded, std::span<const std::uint8_t> bytes, FuzzedPaths& taken) {
    const bool third = loaded.playerCount > 2;
    GameState ending = nearlyFinishedGame(templateGeometry(), third ? 3 : 2, third);
    for (int p = 1; p <= ending.playerCount && p <= loaded.playerCount; ++p) ending.playerNames[p] = loaded.playerNames[p];
    if (saveState(ending, EndingName) != 0) return "the ending game could not be saved";
    const int status = playFromStart(victoryScript(ending, EndingName, bytes));
    fs::remove(EndingName);
    taken.victoryShown = game.gameOver && game.winner == 1;
    return verdict("the victory of a game named from the bytes", status);
}

// FNV-1a: any change to the bytes picks anew, and the same bytes always pick the same.
std::uint32_t hashOf(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261U;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 16777619U;
    return hash;
}

}  // namespace

std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size, WholeGames games) {
    FuzzedPaths taken;
    return playFuzzedGameFile(data, size, taken, games);
}

std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size, FuzzedPaths& taken, WholeGames games) {
    const std::span<const std::uint8_t> bytes(data, size);
    templateBytes();
    templateGeometry();
    writeBytes(FuzzedFileName, bytes);
    QuietStdout quiet;

    const Outcome saved = loadFile(FuzzedFileName, false, "");
    if (std::string fault = verdict("loading as a saved game", saved.status); !fault.empty()) return fault;

    const Outcome asTemplate = loadFile(FuzzedFileName, true, setupScript(bytes));
    if (std::string fault = verdict("loading as the template", asTemplate.status); !fault.empty()) return fault;

    // Bytes that do not load as a saved game can only start a new game.
    const std::uint32_t chosen = games == WholeGames::All ? 0 : saved.status != 0 ? 1 : 1U << (hashOf(bytes) % 3);
    const auto runs = [&](int whole) { return chosen == 0 || (chosen & (1U << whole)) != 0; };
    if (runs(0))
        if (std::string fault = newGameFromTemplate(bytes, taken); !fault.empty()) return fault;
    if (saved.status != 0) return {};
    if (runs(1)) {
        const int played = playFromStart(playScript(saved.state));
        if (std::string fault = verdict("playing the loaded game", played); !fault.empty()) return fault;
        const std::string fault = checkSavedFile(PlayedOutName, taken.playedGameSaved);
        fs::remove(PlayedOutName);
        if (!fault.empty()) return fault;
    }
    return runs(2) ? victory(saved.state, bytes, taken) : std::string();
}

}  // namespace reliability
