// Writes a twin's input script for a planned game, keeping track of the twin's virtual clock: a
// remote move's show lasts a known time, and waiting for the room takes none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hole_square.h"
#include "rules/board.h"

namespace onlinegame {

class TwinScript {
public:
    explicit TwinScript(const Board& board) : board_(board) {}

    // The host's player setup: the count's button, every name, OK, OK; the summary between the two
    // OKs is shot to `summaryShot` when one is named.
    void setUp(const std::vector<std::string>& names, const std::string& summaryShot = {});
    // A guest of a room under other rules than the game's own: the summary it is shown before its
    // first move, shot to `shot`, then its OK.
    void rulesSummary(const std::string& shot);
    // This machine's move: its clicks, the chain's middle jumps with the right button.
    void ownMove(const std::vector<std::int16_t>& path);
    // Another machine's move, drawn here hop by hop.
    void remoteMove(const std::vector<std::int16_t>& path);
    // "Sauvegarder" at the start of this machine's turn, the game saved under `name`.
    void saveAtOwnTurn(const std::string& name);
    // "Sauvegarder" clicked as the next remote move begins to be drawn: the position before it.
    void saveDuringNextShow(const std::string& name);
    // A left click on `hole` as the next remote move begins to be drawn.
    void clickDuringNextShow(std::int16_t hole);
    // This machine's computer has no turn at all: it lets it go by after the turn's opening pause.
    void ownPass();
    // Another machine's pass: this machine takes the room's position at once.
    void remotePass() {}
    // A menu button at the start of this machine's turn.
    void menuAtOwnTurn(int button);
    // The answer to another machine's question, which comes while this machine waits.
    void answer(bool agree);

    const std::string& text() const { return text_; }

private:
    void waitUntil(std::uint64_t time);
    void press(platform::Point at, int buttons);
    void typeName(const std::string& name);
    void saveDialog(const std::string& name);
    std::uint64_t turnStart() const;

    const Board& board_;
    std::string text_;
    std::uint64_t script_ = 0;  // the script's time: where its next command happens
    std::uint64_t clock_ = 0;   // the twin's clock where the script's turn of it begins
    bool saveInShow_ = false;
    std::string showSaveName_;
    std::int16_t showClick_ = 0;
};

}  // namespace onlinegame
