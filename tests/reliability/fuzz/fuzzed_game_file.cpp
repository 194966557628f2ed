// Plays arbitrary bytes as a game file on the headless machine and judges how the game ended.
#include "fuzzed_game_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "control/game.h"
#include "files/game_file.h"
#include "platform/headless/headless.h"
#include "rules/board.h"
#include "rules/game_state.h"

namespace reliability {
namespace {

// The report line of an input or output error goes to the standard output; thousands of runs
// would drown the fuzzer's own figures, so it goes nowhere while the game runs.
class QuietStdout {
public:
    QuietStdout() {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

// 0: the script ran out or the loader returned; 1: no header line, or "Quitter"; 106: a value
// that is not an integer. A regular file that opens can give no other read error.
const std::set<int> SoundStatuses{0, 1, 106};

std::string verdict(const char* run, int status) {
    if (SoundStatuses.count(status) != 0) return {};
    std::ostringstream text;
    text << run << " ended with status " << status;
    return text.str();
}

struct Loaded {
    int status = 0;
    GameState state{};
};

Loaded load(bool askPlayers, const std::string& script) {
    Loaded loaded;
    GameState& g = loaded.state;
    headless::loadScript(script);
    loaded.status = headless::run([&] {
        loadGame(g, FileName(FuzzedFileName), askPlayers, GameLoadScreen);
    });
    return loaded;
}

// The player setup dialog: the left button pressed on a count button and let go on "OK", then a
// second click on "OK" to close the branch summary.
std::string setupScript(std::size_t countButton) {
    std::ostringstream s;
    s << "move " << 225 + 60 * countButton << " 205\ndown\nwait 4\nmove 315 347\nwait 4\nup\nwait 2\n"
      << "down\nwait 4\nup\n";
    return s.str();
}

void press(std::ostringstream& s, int x, int y, int buttons) {
    s << "move " << std::clamp(x, 0, 639) << ' ' << std::clamp(y, 0, 479) << "\ndown " << buttons
      << "\nwait 3\nup\nwait 6\n";
}

void pressHole(std::ostringstream& s, const Board& board, int hole, int buttons) {
    press(s, board[hole].x + 7, board[hole].y + 7, buttons);
}

void pressMenu(std::ostringstream& s, int button) { press(s, 70, 15 * button - 4, 1); }

// From the main menu: load FUZZ.IND, pick up one of the current player's pieces, try every
// neighbour with both buttons, end the turn, take it back, save, quit. The holes come from the
// board as the loader read it, so that odd positions and links are what the clicks reach.
std::string playScript(const GameState& loaded) {
    std::ostringstream s;
    pressMenu(s, 3);
    s << "type " << FuzzedFileName << "\n";
    press(s, 265, 347, 1);
    s << "wait 10\n";
    int piece = 1;
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const int occupant = loaded.board[hole].occupant;
        if (occupant >= 1 && occupant <= BranchCount && loaded.branchOwners[occupant] == loaded.currentPlayer) {
            piece = hole;
            break;
        }
    }
    const Hole& h = loaded.board[piece];
    const int links[] = {h.upRight, h.upLeft, h.right, h.left, h.downRight, h.downLeft};
    pressHole(s, loaded.board, piece, 1);
    for (int link : links) {
        if (!isHoleNumber(link)) continue;
        pressHole(s, loaded.board, link, 2);
        const Hole& next = loaded.board[link];
        if (isHoleNumber(next.upRight)) pressHole(s, loaded.board, next.upRight, 2);
        pressHole(s, loaded.board, link, 1);
    }
    pressHole(s, loaded.board, piece, 1);
    pressMenu(s, 4);
    pressHole(s, loaded.board, piece, 1);
    pressMenu(s, 4);
    pressMenu(s, 2);
    s << "type OUT.IND\n";
    press(s, 265, 347, 1);
    s << "wait 10\n";
    pressMenu(s, 6);
    return s.str();
}

}  // namespace

std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(FuzzedFileName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    QuietStdout quiet;

    const Loaded saved = load(false, "");
    if (std::string fault = verdict("loading as a saved game", saved.status); !fault.empty()) return fault;

    const Loaded asTemplate = load(true, setupScript(size % 4));
    if (std::string fault = verdict("loading as the template", asTemplate.status); !fault.empty()) return fault;

    if (saved.status != 0) return {};
    const std::string script = playScript(saved.state);
    game = GameState{};
    headless::loadScript(script);
    char program[] = "trizelle";
    char pace[] = "1";
    char* argv[] = {program, pace, nullptr};
    const int played = headless::run([&] { trizelleMain(2, argv); });
    return verdict("playing the loaded game", played);
}

}  // namespace reliability
