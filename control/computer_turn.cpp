// A computer seat's turn: the engine thinks (in slices, so that a page stays alive), then the
// chosen turn is played through the same click step and drawing as a person's clicks, one hop per
// pause of the pace, with the in-game menu answering throughout.
#include "control/computer_turn.h"

#include <algorithm>

#include "control/announcements.h"
#include "control/computer_seat.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/online_game.h"
#include "control/program_room.h"
#include "control/take_back.h"
#include "platform/machine.h"
#include "rules/board_click.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

// A few milliseconds of thinking on the desktop, some tens at most on a page.
constexpr std::uint32_t WorkPerSlice = 5'000;
// A scripted click holds its button 30 ms: the show looks at the mouse more often than that.
constexpr std::uint16_t MouseLookMs = 10;

enum class Show { Going, Again, Over };

std::uint32_t drawSeed() {
    const std::uint32_t high = platform::randomBelow(0xFFFF);
    return (high << 16) | platform::randomBelow(0xFFFF);
}

}  // namespace

TurnPath thinkOfComputerTurn(engine::Level level) {
    const OnlineRoom* room = onlineRoom();
    const std::optional<std::uint32_t> shared = room ? room->computerSeed() : std::nullopt;
    engine::Thinker thinker(game, level, shared ? *shared : drawSeed());
    while (!thinker.think(WorkPerSlice)) platform::letMachineBreathe();
    return thinker.choice();
}

namespace {

class TurnShow {
public:
    explicit TurnShow(const TurnPath& path) : path_(path), turnStartBefore_(game.turnStartHole) {}

    Show play() {
        if (const Show s = pause(pacingPause(game.pace)); s != Show::Going) return s;
        if (path_.empty()) return passTurn();
        if (!click(path_.start(), 1)) return passTurn();
        for (int i = 1; i < path_.length; ++i) {
            if (const Show s = pause(static_cast<std::uint16_t>(game.pace)); s != Show::Going) return s;
            // Every jump but the last goes on as a right click does; the last one ends the turn.
            const bool last = i == path_.length - 1;
            if (!click(path_.holes[static_cast<std::size_t>(i)], last ? 1 : 2)) return passTurn();
        }
        if (game.turnState != TurnOver) return passTurn();
        handOverTurn({path_.holes.begin(), path_.holes.begin() + path_.length});
        return Show::Over;
    }

private:
    bool click(std::int16_t hole, std::uint16_t buttons) {
        platform::mouseHide();
        const ClickOutcome outcome = applyClick(game, hole, buttons);
        drawClickOutcome(game.board, outcome, game.rules);
        sayOutcome(outcome, hole);
        platform::mouseShow();
        return outcome.completes();
    }

    // What the show had done is undone, so that the menu acts as at the start of the turn.
    void putBack() {
        if (game.turnState != PieceSelected && game.turnState != InJumpChain) return;
        platform::mouseHide();
        eraseSelectionRing(game.board, game.pieceHole);
        movePiece(game.board, game.pieceHole, game.turnStartHole);
        game.turnState = AwaitSelection;
        game.turnStartHole = turnStartBefore_;
        drawPieces(game.board);
        platform::mouseShow();
    }

    // A turn the engine could not play, or that the rules refused, ends without a move.
    Show passTurn() {
        putBack();
        game.turnState = TurnOver;
        game.turnStartHole = NoHole;
        handOverTurn({});
        return Show::Over;
    }

    Show menuCommand(MenuButton button) {
        switch (button) {
            // Online, a move being shown is already everyone's: it is taken back once it is over.
            case MenuButton::Annuler:
                if (onlineRoom() != nullptr) return Show::Going;
                return takeBackTurns() ? Show::Over : Show::Going;
            case MenuButton::About:
            case MenuButton::Quitter: runMenuCommand(button); return Show::Going;
            case MenuButton::NouvellePartie:
            case MenuButton::Sauvegarder:
            case MenuButton::Charger: break;
        }
        putBack();
        return runMenuCommand(button) ? Show::Over : Show::Again;
    }

    // A pause of the show that looks at the mouse as it passes. Only a fresh press runs a menu
    // command: a button still held from before, or held on, acts once.
    Show pause(std::uint16_t milliseconds) {
        std::uint16_t left = milliseconds;
        while (left > 0) {
            const std::uint16_t slice = std::min(left, MouseLookMs);
            // The reading after it takes the slice's last millisecond on the scripted clock.
            platform::pauseMs(static_cast<std::uint16_t>(slice - 1));
            readMouseIntoGame(game);
            left = static_cast<std::uint16_t>(left - slice);
            const bool pressed = game.mouseButtons != 0;
            const bool fresh = pressed && !held_;
            held_ = pressed;
            if (!fresh || !contains(InGameMenuArea, game.mouseX, game.mouseY)) continue;
            if (const std::optional<MenuButton> button = menuButtonAt(game.mouseX, game.mouseY)) {
                if (const Show s = menuCommand(*button); s != Show::Going) return s;
            }
        }
        return Show::Going;
    }

    const TurnPath& path_;
    const std::int16_t turnStartBefore_;
    bool held_ = true;
};

}  // namespace

void runComputerTurn(engine::Level level) {
    // A phase from a hand-made file means nothing to the engine: the turn starts afresh.
    if (game.turnState != AwaitSelection) {
        game.turnState = AwaitSelection;
        game.turnStartHole = NoHole;
    }
    playTurnPath(thinkOfComputerTurn(level));
}

void playTurnPath(const TurnPath& path) {
    for (;;) {
        TurnShow show(path);
        if (show.play() != Show::Again) return;
    }
}

void runNextAction() {
    if (remoteTurnNow()) {
        runRemoteTurn();
        return;
    }
    if (const std::optional<engine::Level> level = seatLevel(game, game.currentPlayer)) {
        runComputerTurn(*level);
        return;
    }
    runTurn();
}

