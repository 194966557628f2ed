// A random player: picks the next action from what the screen shows and writes it as script lines.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/hole_square.h"
#include "rules/game_state.h"
#include "screen_probe.h"

namespace reliability {

struct Action {
    enum class Check {
        None,
        SaveConfirmed,  // a plain click on "OK" in a save dialog: the file must hold the game
        LoadConfirmed,  // a plain click on "OK" in a load dialog: the game must be the file's
    };
    std::string label;   // what was done, for the report of a failure
    std::string script;  // the script lines, ending with the program back waiting for input
    bool mayQuit = false;     // a press that may land on "Quitter", or a close request
    Check check = Check::None;
    std::string fileName;     // the file name confirmed, as the dialog upper-cases it
};

class RandomPlayer {
public:
    // `playerCount` is the count the player prefers in the player setup dialog; `games` are the
    // names of game files beside the template that a load may pick.
    RandomPlayer(std::uint64_t seed, int playerCount, int pace, std::vector<std::string> games);

    Action next(Screen screen, const GameState& g);
    // Whether a break request has been sent: from then on any key read may end the program.
    bool breakSent() const { return breakSent_; }

private:
    enum class DialogMode { Unknown, Save, Load };

    int below(int n);
    bool chance(double p);
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

    // A press and the wait after it long enough for the game to look at the mouse again.
    std::string press(platform::Point at, int buttons, int holdMs = 3) const;
    std::string press(int x, int y, int buttons, int holdMs = 3) const;
    std::string randomButtons();
    std::string randomText(int maxLength, bool forFileName);
    std::string typeLine(const std::string& text) const;

    Action onStart(const GameState& g);
    Action onSetup();
    Action onOkBox();
    Action onFileDialog();
    Action onGame(const GameState& g);
    Action onVictory();
    Action playMove(const GameState& g);
    Action menuCommand(const GameState& g);
    Action strayInput(const GameState& g);

    std::mt19937_64 random_;
    int playerCount_;
    int pace_;
    std::vector<std::string> games_;
    std::vector<std::string> saveNames_{"G1.IND", "G2.IND", "g3.ind", "Save", ""};
    bool breakSent_ = false;
    DialogMode pendingDialog_ = DialogMode::Unknown;
    DialogMode dialogMode_ = DialogMode::Unknown;
    Screen lastScreen_ = Screen::Start;
    int typedInDialog_ = 0;
    int queuedKeys_ = 0;
};

// Whether a press at (x, y) lies on the "Quitter" button of either menu.
bool onQuitButton(int x, int y);

}  // namespace reliability
