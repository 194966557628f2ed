// Long random games on the headless machine: after every completed action the game record, the
// picture and every file saved so far must be sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "endgame_files.h"
#include "game_invariants.h"
#include "in_process_game.h"
#include "random_player.h"
#include "screen_probe.h"
#include "work_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text == nullptr || *text == '\0' ? fallback : std::atoll(text);
}

struct Figures {
    long actions = 0;
    long sessions = 0;
    long stateChecks = 0;
    long pictureChecks = 0;
    long savesChecked = 0;
    long savesCompared = 0;
    long loadsChecked = 0;
    long victories = 0;
    long programEnds = 0;
};

constexpr const char* RoundTripName = "ROUNDTRIP.CHK";

// One session: a script grown one random action at a time and replayed from the start after
// each, since the machine takes a script whole and its clock is virtual, so that every replay
// retraces the ones before exactly.
class Session {
public:
    Session(std::uint64_t seed, int playerCount, int actions, const WorkFolder& folder, const Board& geometry,
            const std::vector<std::string>& kept, Figures& figures)
        : seed_(seed), playerCount_(playerCount), actions_(actions), folder_(folder), geometry_(geometry),
          kept_(kept), figures_(figures), pace_(pickPace(seed)), player_(seed, playerCount, pace_, kept) {}

    // Empty when every action left everything sound, else the first fault found.
    std::string play() {
        ++figures_.sessions;
        Screen screen = Screen::Start;
        GameState state;
        Outcome start = replay();
        if (start.status != 0) return "the program ended at once with status " + std::to_string(start.status);
        screen = observeScreen(start.state);
        state = start.state;
        for (int i = 0; i < actions_; ++i) {
            const Action action = player_.next(screen, state);
            script_ += action.script;
            labels_.push_back(action.label);
            const Outcome outcome = replay();
            ++figures_.actions;
            const Screen after = observeScreen(outcome.state);
            if (outcome.status != 0) return programEnded(action, outcome.status);
            if (std::string fault = checkState(after, outcome.state); !fault.empty()) return fault;
            if (std::string fault = checkFiles(action, after, outcome.state); !fault.empty()) return fault;
            if (after == Screen::Victory && screen != Screen::Victory) ++figures_.victories;
            screen = after;
            state = outcome.state;
        }
        return {};
    }

    const std::string& script() const { return script_; }
    int pace() const { return pace_; }
    std::string history() const {
        std::ostringstream text;
        for (std::size_t i = 0; i < labels_.size(); ++i) text << "  " << i + 1 << ". " << labels_[i] << "\n";
        return text.str();
    }

private:
    static int pickPace(std::uint64_t seed) {
        static constexpr int Paces[] = {10, 25, 50, 80};
        return Paces[seed % 4];
    }

    Outcome replay() const {
        folder_.forgetGames();
        return playGame(script_, std::to_string(pace_));
    }

    // The ends that the actions may bring about end the session soundly; any other is a fault.
    std::string programEnded(const Action& action, int status) {
        ++figures_.programEnds;
        const bool expected = (status == 1 && action.mayQuit) || (status == 255 && player_.breakSent()) ||
                              (status == 2 && action.mayLackAName);
        if (expected) return {};
        return "the program ended with status " + std::to_string(status) + " after \"" + action.label + "\"";
    }

    std::string checkState(Screen after, const GameState& g) {
        if (!boardLoaded(g) || after == Screen::Setup || after == Screen::OkBox) return {};
        ++figures_.stateChecks;
        std::string faults = joined(brokenInvariants(g, geometry_));
        const bool inGame = !g.gameOver && (after == Screen::Game || after == Screen::FileDialog);
        if (faults.empty() && inGame) {
            ++figures_.pictureChecks;
            faults = joined(pictureMismatches(g.board, after == Screen::FileDialog));
        }
        return faults.empty() ? faults : std::string("on the ") + screenName(after) + " screen: " + faults;
    }

    // Every file saved so far must load back, keep the rules and save again byte for byte; a
    // confirmed save must hold the game, a confirmed load must give the file's game.
    std::string checkFiles(const Action& action, Screen after, const GameState& g) {
        std::map<std::string, std::string> now;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (std::find(kept_.begin(), kept_.end(), name) != kept_.end() || name == "trizel2.ind") continue;
            if (!entry.is_regular_file()) return "the game left " + name + ", which is no file";
            now[name] = readBytes(entry.path());
        }
        for (const auto& [name, bytes] : files_) {
            if (now.count(name) == 0) return "the saved game " + name + " has gone";
        }
        for (const auto& [name, bytes] : now) {
            const auto known = files_.find(name);
            if (known != files_.end() && known->second == bytes) continue;
            if (std::string fault = checkSavedFile(name, bytes); !fault.empty()) return fault;
        }
        files_ = now;
        const bool inGame = after == Screen::Game;
        if (action.check == Action::Check::SaveConfirmed && inGame) {
            if (now.count(action.fileName) == 0) return "the save as " + action.fileName + " wrote no file";
            ++figures_.savesCompared;
            const Outcome loaded = loadSaved(action.fileName);
            GameState expected = g;
            expected.turnState = AwaitSelection;
            if (std::string d = storedDifferences(expected, loaded.state); !d.empty())
                return "the save as " + action.fileName + " does not hold the game: " + d;
        }
        if (action.check == Action::Check::LoadConfirmed && inGame && fs::is_regular_file(action.fileName) &&
            action.fileName != "TRIZEL2.IND") {
            ++figures_.loadsChecked;
            const Outcome loaded = loadSaved(action.fileName);
            if (std::string d = storedDifferences(loaded.state, g); !d.empty())
                return "loading " + action.fileName + " did not give its game: " + d;
            if (g.turnStartHole != NoHole) return "a take-back is offered right after loading " + action.fileName;
        }
        return {};
    }

    std::string checkSavedFile(const std::string& name, const std::string& bytes) {
        ++figures_.savesChecked;
        const Outcome loaded = loadSaved(name);
        if (loaded.status != 0) return "the saved game " + name + " does not load: status " + std::to_string(loaded.status);
        if (std::string faults = joined(brokenSavedGame(loaded.state, geometry_)); !faults.empty())
            return "the saved game " + name + " breaks the rules: " + faults;
        if (int status = saveState(loaded.state, RoundTripName); status != 0)
            return "saving the loaded " + name + " again ended with status " + std::to_string(status);
        const std::string again = readBytes(RoundTripName);
        fs::remove(RoundTripName);
        if (again != bytes) return "the saved game " + name + " does not save again byte for byte";
        return {};
    }

    static std::string joined(const std::vector<std::string>& faults) {
        std::string text;
        for (const std::string& f : faults) text += (text.empty() ? "" : "; ") + f;
        return text;
    }

    std::uint64_t seed_;
    int playerCount_;
    int actions_;
    const WorkFolder& folder_;
    const Board& geometry_;
    const std::vector<std::string>& kept_;
    Figures& figures_;
    int pace_;
    RandomPlayer player_;
    std::string script_;
    std::vector<std::string> labels_;
    std::map<std::string, std::string> files_;
};

class RandomPlay : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlay, EveryActionLeavesTheGameAndItsSavedFilesSound) {
    const int playerCount = GetParam();
    const auto firstSeed = static_cast<std::uint64_t>(fromEnvironment("TRIZELLE_RANDOM_SEED", 1000 * playerCount + 1));
    const int actions = static_cast<int>(fromEnvironment("TRIZELLE_RANDOM_ACTIONS", 60));
    const int sessions = static_cast<int>(fromEnvironment("TRIZELLE_RANDOM_GAMES", 4));

    WorkFolder folder("random-play");
    const Outcome templateGame = loadSaved("trizel2.ind");
    ASSERT_EQ(templateGame.status, 0);
    const Board geometry = templateGame.state.board;
    const std::vector<std::string> kept = writeNearlyFinishedGames(geometry);
    for (const std::string& name : kept) folder.keep(name);

    Figures figures;
    for (int s = 0; s < sessions; ++s) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(s);
        Session session(seed, playerCount, actions, folder, geometry, kept, figures);
        const std::string fault = session.play();
        if (!fault.empty()) {
            const fs::path keep = folder.origin() / ("random-play-failure-" + std::to_string(seed));
            fs::remove_all(keep);
            folder.forgetGames();
            folder.copyTo(keep);
            writeBytes(keep / "script.txt", session.script());
            FAIL() << fault << "\nseed " << seed << " (replay: TRIZELLE_RANDOM_SEED=" << seed
                   << " TRIZELLE_RANDOM_GAMES=1 TRIZELLE_RANDOM_ACTIONS=" << actions << ", or run trizelle-headless "
                   << session.pace() << " < script.txt in " << keep.string() << ")\nactions:\n"
                   << session.history();
        }
        if (fromEnvironment("TRIZELLE_RANDOM_VERBOSE", 0) != 0)
            std::cout << "seed " << seed << ", pace " << session.pace() << ":\n" << session.history();
    }
    std::cout << "[random play] " << playerCount << " players, seeds " << firstSeed << ".." << firstSeed + sessions - 1
              << ": " << figures.sessions << " sessions, " << figures.actions << " actions, " << figures.stateChecks
              << " state checks, " << figures.pictureChecks << " picture checks, " << figures.savesChecked
              << " saved files checked, " << figures.savesCompared << " saves compared with the game, "
              << figures.loadsChecked << " loads checked, " << figures.victories
              << " victories, " << figures.programEnds << " program ends\n";
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, RandomPlay, ::testing::Values(2, 3, 4, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Players";
                         });

}  // namespace
}  // namespace reliability
