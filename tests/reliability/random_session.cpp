// One random game session on the headless machine: actions chosen from what the screen shows,
// each followed by the checks of the record, the picture and every file saved so far.
#include "random_session.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "child_process.h"
#include "control/game.h"
#include "endgame_files.h"
#include "game_invariants.h"
#include "in_process_game.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen_probe.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// The name for saving a loaded game again. checkSavedFile removes the file after reading it, so
// that the next listing of the folder does not take it for a game.
constexpr const char* RoundTripName = "ROUNDTRIP.CHK";

// No faults give an empty text, which the callers read as success.
std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += (text.empty() ? "" : "; ") + f;
    return text;
}

// Copies the pixels, since the replay draws on the same surface and would change the picture being
// kept.
std::vector<std::uint8_t> picture() {
    const std::uint8_t* pixels = platform::surfacePixels();
    return {pixels, pixels + platform::SurfaceWidth * platform::SurfaceHeight};
}

// What a run leaves: its status, the record, the clock, the picture and the games saved.
struct RunEnd {
    int status = 0;
    GameState state;
    std::uint64_t clock = 0;
    std::vector<std::uint8_t> pixels;
    // Names with their bytes, in sorted order, so that two runs can be compared with a single !=.
    std::vector<std::pair<std::string, std::string>> files;
};

std::vector<std::pair<std::string, std::string>> gamesIn(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files.emplace_back(entry.path().filename().string(), entry.is_regular_file() ? readBytes(entry.path()) : "");
    // A directory is listed in no fixed order; without the sort equal folders could compare as
    // different.
    std::sort(files.begin(), files.end());
    return files;
}

RunEnd endOf(int status, const fs::path& folder) {
    // Takes the global game and the machine's clock and picture as they stand, so it has to be
    // called before another run begins.
    return {status, game, headless::clockMs(), picture(), gamesIn(folder)};
}

// The whole record, names byte for byte.
bool sameRecord(const GameState& a, const GameState& b) {
    // Holes, players and branches count from 1; element 0 takes no part in the comparison.
    for (int h = 1; h <= HoleCount; ++h)
        if (!(a.board[h] == b.board[h])) return false;
    for (int i = 1; i <= MaxPlayers; ++i)
        if (a.activeFlags[i] != b.activeFlags[i] || !(a.playerNames[i] == b.playerNames[i])) return false;
    for (int i = 1; i <= BranchCount; ++i)
        if (a.branchOwners[i] != b.branchOwners[i]) return false;
    return a.currentPlayer == b.currentPlayer && a.previousPlayer == b.previousPlayer &&
           a.playerCount == b.playerCount && a.winner == b.winner && a.turnState == b.turnState &&
           a.turnStartHole == b.turnStartHole && a.pieceHole == b.pieceHole && a.clickedHole == b.clickedHole &&
           a.gameOver == b.gameOver && a.askPlayers == b.askPlayers && a.loadMode == b.loadMode &&
           a.dialogCancelled == b.dialogCancelled && a.fileName == b.fileName && a.pace == b.pace &&
           a.mouseX == b.mouseX && a.mouseY == b.mouseY && a.mouseButtons == b.mouseButtons;
}

// An empty text means the two runs ended alike. `grown` is the run fed action by action,
// `replayed` the one given the whole script.
std::string differences(const RunEnd& grown, const RunEnd& replayed) {
    std::ostringstream out;
    if (grown.status != replayed.status) out << "status " << replayed.status << " instead of " << grown.status << "; ";
    if (grown.clock != replayed.clock) out << "clock " << replayed.clock << " instead of " << grown.clock << "; ";
    if (!sameRecord(grown.state, replayed.state)) out << "the game record differs: " << storedDifferences(grown.state, replayed.state) << "; ";
    if (grown.pixels != replayed.pixels) out << "the picture differs; ";
    if (grown.files != replayed.files) out << "the folder holds other files; ";
    return out.str();
}

// The checks that load and save files run games of their own on the machine: they run in a child
// process, while the program under test waits in this one. The child answers a line of figures,
// then the fault found, if any.
struct FileChecks {
    long savesChecked = 0;
    long savesCompared = 0;
    long loadsChecked = 0;
    std::string fault;

    std::string text() const {
        // Three figures, a line end, then the fault: two good saves and no comparison give "2 0 0"
        // and an empty second line. from() reads the same order back.
        return std::to_string(savesChecked) + " " + std::to_string(savesCompared) + " " + std::to_string(loadsChecked) +
               "\n" + fault;
    }
    static FileChecks from(const std::string& text) {
        FileChecks checks;
        std::istringstream in(text);
        if (!(in >> checks.savesChecked >> checks.savesCompared >> checks.loadsChecked)) {
            // A text that does not begin with three numbers did not come from text(), so it is
            // passed on whole as the fault.
            checks.fault = text.empty() ? "the file checks gave no answer" : text;
            return checks;
        }
        // Skips the line end after the third figure; otherwise the fault would begin with it.
        in.get();
        // Reading up to a zero byte instead of a line end keeps a fault of several lines whole.
        std::getline(in, checks.fault, '\0');
        return checks;
    }
};

// Loads the file, tests its game against the rules, then saves it again and compares bytes.
// loadSaved and saveState run games on the machine, so this belongs inside inChild.
std::string checkSavedFile(const std::string& name, const std::string& bytes, const Board& geometry) {
    const Outcome loaded = loadSaved(name);
    if (loaded.status != 0) return "the saved game " + name + " does not load: status " + std::to_string(loaded.status);
    if (std::string faults = joined(brokenSavedGame(loaded.state, geometry)); !faults.empty())
        return "the saved game " + name + " breaks the rules: " + faults;
    if (int status = saveState(loaded.state, RoundTripName); status != 0)
        return "saving the loaded " + name + " again ended with status " + std::to_string(status);
    const std::string again = readBytes(RoundTripName);
    // The bytes are already in `again`, so the file can go before the verdict.
    fs::remove(RoundTripName);
    if (again != bytes) return "the saved game " + name + " does not save again byte for byte";
    return {};
}

}  // namespace

Figures& Figures::operator+=(const Figures& o) {
    // A counter added to Figures needs its line here too, or sums would leave it out.
    actions += o.actions;
    sessions += o.sessions;
    stateChecks += o.stateChecks;
    pictureChecks += o.pictureChecks;
    savesChecked += o.savesChecked;
    savesCompared += o.savesCompared;
    loadsChecked += o.loadsChecked;
    victories += o.victories;
    programEnds += o.programEnds;
    replaysCompared += o.replaysCompared;
    return *this;
}

std::string Figures::summary() const {
    std::ostringstream text;
    text << sessions << " sessions, " << actions << " actions, " << stateChecks << " state checks, " << pictureChecks
         << " picture checks, " << savesChecked << " saved files checked, " << savesCompared
         << " saves compared with the game, " << loadsChecked << " loads checked, " << victories << " victories, "
         << programEnds << " program ends, " << replaysCompared << " sessions replayed whole and compared";
    return text.str();
}

std::vector<std::string> prepareRandomPlayFolder(WorkFolder& folder, const Board& geometry) {
    const std::vector<std::string> kept = writeNearlyFinishedGames(geometry);
    // The names are kept in the folder and also returned: Session offers them to the player for
    // loads and leaves them out of checkFiles.
    for (const std::string& name : kept) folder.keep(name);
    return kept;
}

// The seed picks the pace as well as the actions: 2001 % 4 is 1, which gives 25. player_ is built
// from pace_, so pace_ must be declared before it in the class.
Session::Session(std::uint64_t seed, int playerCount, int actions, const WorkFolder& folder, const Board& geometry,
                 const std::vector<std::string>& kept, Figures& figures)
    : seed_(seed), playerCount_(playerCount), actions_(actions), folder_(folder), geometry_(geometry), kept_(kept),
      figures_(figures), pace_(std::array{10, 25, 50, 80}[seed % 4]), player_(seed, playerCount, pace_, kept) {}

std::string Session::play(bool compareReplay) {
    ++figures_.sessions;
    folder_.forgetGames();
    std::string fault;
    Action action;
    Screen screen = Screen::Start;
    // Counts the actions given so far, from -1 so that the first call, with no action behind it,
    // skips the checks. It also stays -1 if the program ends before asking for input.
    int given = -1;
    const Outcome outcome = playGrowing(std::to_string(pace_), [&]() -> std::string {
        if (given >= 0) {
            ++figures_.actions;
            // `screen` still holds what was shown before the action, which afterAction needs to
            // notice a new victory.
            fault = afterAction(action, screen);
            // The fault leaves through the captured variable; the empty script only stops the
            // session.
            if (!fault.empty()) return {};
            screen = observeScreen(game);
        } else {
            screen = observeScreen(game);
        }
        // With 150 actions, calls 1 to 150 each give one and call 151 checks the last and gives no
        // more.
        if (++given == actions_) return {};
        action = player_.next(screen, game);
        // Kept for the replay, which needs exactly the text the program was given.
        script_ += action.script;
        labels_.push_back(action.label);
        return action.script;
    });
    if (!fault.empty()) return fault;
    if (given < 0) return "the program ended at once with status " + std::to_string(outcome.status);
    if (outcome.status != 0) {
        // The program ended during the last action, so the callback did not run again to count it.
        ++figures_.actions;
        if (std::string f = programEnded(action, outcome.status); !f.empty()) return f;
    }
    if (!compareReplay) return {};

    // Taken before the games are forgotten and the replay starts, as both change what it reads.
    const RunEnd grown = endOf(outcome.status, folder_.path());
    folder_.forgetGames();
    // The same script and pace must lead to the same end. A difference means the game depends on
    // how its input is split up, or on something outside the script.
    const Outcome replayed = playGame(script_, std::to_string(pace_));
    ++figures_.replaysCompared;
    if (std::string d = differences(grown, endOf(replayed.status, folder_.path())); !d.empty())
        return "the whole script played at once ends otherwise: " + d;
    return {};
}

std::string Session::history() const {
    std::ostringstream text;
    for (std::size_t i = 0; i < labels_.size(); ++i) text << "  " << i + 1 << ". " << labels_[i] << "\n";
    return text.str();
}

// Returns the first fault found. The record and picture are checked before the files, so a broken
// game is reported as such and not through the file it was saved to.
std::string Session::afterAction(const Action& action, Screen before) {
    const Screen after = observeScreen(game);
    if (std::string fault = checkState(after, game); !fault.empty()) return fault;
    if (std::string fault = checkFiles(action, after, game); !fault.empty()) return fault;
    // Counted on arrival, so several actions spent on the victory screen make one victory.
    if (after == Screen::Victory && before != Screen::Victory) ++figures_.victories;
    return {};
}

// The ends that the actions may bring about end the session soundly; any other is a fault.
std::string Session::programEnded(const Action& action, int status) {
    ++figures_.programEnds;
    // Status 1 must follow directly on an action that may quit. Status 255 is accepted at any time
    // after a break request, since the break may wait for a later key.
    const bool expected = (status == 1 && action.mayQuit) || (status == 255 && player_.breakSent());
    if (expected) return {};
    return "the program ended with status " + std::to_string(status) + " after \"" + action.label + "\"";
}

std::string Session::checkState(Screen after, const GameState& g) {
    // Without a board there is nothing to test, and the setup and OK boxes are passed over, since
    // they can stand in the middle of a change to the game.
    if (!boardLoaded(g) || after == Screen::Setup || after == Screen::OkBox) return {};
    ++figures_.stateChecks;
    std::string faults = joined(brokenInvariants(g, geometry_));
    // The picture is compared only in a running game, on the board screen or with the file dialog
    // over it. The flag passed below tells the comparison that a dialog is open.
    const bool inGame = !g.gameOver && (after == Screen::Game || after == Screen::FileDialog);
    if (faults.empty() && inGame) {
        ++figures_.pictureChecks;
        faults = joined(pictureMismatches(g.board, after == Screen::FileDialog));
    }
    return faults.empty() ? faults : std::string("on the ") + screenName(after) + " screen: " + faults;
}

// Every file saved so far must load back, keep the rules and save again byte for byte; a
// confirmed save must hold the game, a confirmed load must give the file's game.
std::string Session::checkFiles(const Action& action, Screen after, const GameState& g) {
    std::vector<std::pair<std::string, std::string>> now;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
        const std::string name = entry.path().filename().string();
        // The prepared games and the template were not written by this session.
        if (std::find(kept_.begin(), kept_.end(), name) != kept_.end() || name == "trizel2.ind") continue;
        if (!entry.is_regular_file()) return "the game left " + name + ", which is no file";
        now.emplace_back(name, readBytes(entry.path()));
    }
    // Both set_difference below and the comparison with files_ rely on this order.
    std::sort(now.begin(), now.end());
    // Only names are compared here: a later save may replace a file's bytes, but no file may
    // vanish.
    for (const auto& [name, bytes] : files_) {
        if (std::none_of(now.begin(), now.end(), [&](const auto& f) { return f.first == name; }))
            return "the saved game " + name + " has gone";
    }
    std::vector<std::pair<std::string, std::string>> changed;
    // Pairs of name and bytes are compared, so a new file and an overwritten one both count as
    // changed. Saving the same game to the same name again does not.
    std::set_difference(now.begin(), now.end(), files_.begin(), files_.end(), std::back_inserter(changed));
    files_ = now;
    const bool inGame = after == Screen::Game;
    // A click on OK that led to another screen, or left the dialog open, is not held to have saved
    // or loaded.
    const bool compareSave = action.check == Action::Check::SaveConfirmed && inGame;
    const bool compareLoad = action.check == Action::Check::LoadConfirmed && inGame &&
                             fs::is_regular_file(action.fileName) && action.fileName != "TRIZEL2.IND";
    if (compareSave && std::none_of(now.begin(), now.end(), [&](const auto& f) { return f.first == action.fileName; }))
        return "the save as " + action.fileName + " wrote no file";
    // A loaded game begins with no move made, so there must be no hole to take a piece back to.
    if (compareLoad && g.turnStartHole != NoHole) return "a take-back is offered right after loading " + action.fileName;
    // Most actions touch no file; this spares them a child process.
    if (changed.empty() && !compareSave && !compareLoad) return {};

    // What the child changes in memory is lost with it, so its figures and fault come back as
    // text.
    const FileChecks checks = FileChecks::from(inChild([&] {
        FileChecks c;
        for (const auto& [name, bytes] : changed) {
            ++c.savesChecked;
            c.fault = checkSavedFile(name, bytes, geometry_);
            if (!c.fault.empty()) return c.text();
        }
        if (compareSave) {
            ++c.savesCompared;
            GameState expected = g;
            // A saved game is expected to wait for a selection, so the copy is set to that state
            // before comparing and g itself stays untouched.
            expected.turnState = AwaitSelection;
            if (std::string d = storedDifferences(expected, loadSaved(action.fileName).state); !d.empty())
                c.fault = "the save as " + action.fileName + " does not hold the game: " + d;
        }
        if (compareLoad && c.fault.empty()) {
            ++c.loadsChecked;
            if (std::string d = storedDifferences(loadSaved(action.fileName).state, g); !d.empty())
                c.fault = "loading " + action.fileName + " did not give its game: " + d;
        }
        return c.text();
    }));
    // Added even when a fault follows, so the summary counts the file that failed too.
    figures_.savesChecked += checks.savesChecked;
    figures_.savesCompared += checks.savesCompared;
    figures_.loadsChecked += checks.loadsChecked;
    return checks.fault;
}

}  // namespace reliability
