// One random game session on the headless machine: actions chosen from what the screen shows,
// each followed by the checks of the record, the picture and every file saved so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "random_player.h"
#include "rules/board.h"
#include "work_folder.h"

namespace reliability {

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
    long replaysCompared = 0;

    Figures& operator+=(const Figures& other);
    // One line of words, for the test's output and the benchmark's.
    std::string summary() const;
};

// The names of the game files kept beside the template in the folder, one move from an end.
std::vector<std::string> prepareRandomPlayFolder(WorkFolder& folder, const Board& geometry);

// The program runs once while its script grows one action at a time: the machine asks for the
// next action whenever the last one is over, and the checks run then, on the program as it waits.
// The script played is kept, so that a failure replays from it alone.
class Session {
public:
    Session(std::uint64_t seed, int playerCount, int actions, const WorkFolder& folder, const Board& geometry,
            const std::vector<std::string>& kept, Figures& figures);

    // Empty when every action left everything sound, else the first fault found. With
    // `compareReplay`, the whole script is then played again at once and must end the same way.
    std::string play(bool compareReplay);

    const std::string& script() const { return script_; }
    int pace() const { return pace_; }
    std::string history() const;

private:
    std::string afterAction(const Action& action, Screen before);
    std::string programEnded(const Action& action, int status);
    std::string checkState(Screen after, const GameState& g);
    std::string checkFiles(const Action& action, Screen after, const GameState& g);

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
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace reliability
