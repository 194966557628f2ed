// A random player: picks the next action from what the screen shows and writes it as script lines.
#include "random_player.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "rules/move_generation.h"
#include "tests/support/script_clicks.h"

namespace reliability {
namespace {

// Positions are in screen pixels, given to press() as they stand. onOkBox also tries corners and
// points just beside this button.
constexpr int OkX = 315, OkY = 347;            // the single OK button
constexpr int PairOkX = 265, PairCancelX = 365;  // the OK / "Annuler" pair, same row

// A candidate step of one piece between two hole numbers. A higher score is better for the player
// who owns the piece.
struct Move {
    int from;
    int to;
    double score;
};

// A zone is the ZoneSize holes after its base, so the base itself lies outside: with base 10 the
// first hole inside is 11.
bool inZone(int hole, int base) { return hole > base && hole <= base + ZoneSize; }

// Measures to the centre of the target zone, the mean position of its holes, and not to the
// nearest free hole. The result is in the units of the board's x and y.
double distanceToTarget(const Board& b, int hole, int branch) {
    const int base = TargetZoneBase[branch];
    double x = 0, y = 0;
    for (int h = base + 1; h <= base + ZoneSize; ++h) {
        x += b[h].x;
        y += b[h].y;
    }
    return std::hypot(b[hole].x - x / ZoneSize, b[hole].y - y / ZoneSize);
}

// Entering the target zone is worth most, leaving it least; otherwise coming nearer counts.
double moveScore(const Board& b, int from, int to) {
    // The branch comes from the piece itself, so `from` must hold one; it then serves as the index
    // of the target zone.
    const int branch = b[from].occupant;
    const int base = TargetZoneBase[branch];
    if (inZone(to, base) && !inZone(from, base)) return 1000;
    if (inZone(from, base) && !inZone(to, base)) return -1000;
    // Positive when the step comes nearer: from 120 away to 90 away scores 30, and the way back
    // scores -30. Steps within the zone, or wholly outside it, are scored here.
    return distanceToTarget(b, from, branch) - distanceToTarget(b, to, branch);
}

// The list is empty when the piece can go nowhere, so callers test it before taking front().
// PieceSelected asks for what a left click may reach, InJumpChain for the jumps alone.
std::vector<Move> movesFrom(const Board& b, int from, TurnState mode) {
    std::vector<Move> moves;
    for (std::int16_t to : reachableHoles(b, static_cast<std::int16_t>(from), mode))
        moves.push_back({from, to, moveScore(b, from, to)});
    // Best first: callers take front() for the strongest move and pick() for a random one.
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& c) { return a.score > c.score; });
    return moves;
}

// Holes are numbered from 1. The rules' own mayPickUp decides, so the player is offered just what
// the game would let the current player lift.
std::vector<int> piecesOf(const GameState& g) {
    std::vector<int> pieces;
    for (int h = 1; h <= HoleCount; ++h)
        if (mayPickUp(g.board, g.branchOwners, static_cast<std::int16_t>(h), g.currentPlayer)) pieces.push_back(h);
    return pieces;
}

// Only the letters a to z change; bytes of accented letters stay as they are. The result has to
// equal the name found in the folder, since checkFiles compares the two byte for byte.
std::string upperCased(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Besides plain names there are UTF-8 accents, an empty name, outer blanks and one longer than
// twenty letters, to try the edges of the name fields.
const std::vector<std::string> PlayerNamesToType{
    "Alice", "Bob", "Ren\xc3\xa9", "\xc3\xa0 la plage", "", "  blanks  ", "A name far beyond twenty letters",
    "x", "Joueur 3"};
const std::vector<std::string> ExtendedKeys{"up", "down", "left", "right", "home", "end", "pgup", "pgdn",
                                            "ins", "del", "f1", "f10"};

}  // namespace

// Both ends of each range belong to the button. Actions that press at random points use this to
// set mayQuit, without which an end of the program counts as a fault.
bool onQuitButton(int x, int y) { return x >= 5 && x <= 135 && y >= 80 && y <= 92; }

// The seed fixes the stream of random numbers, but the actions also depend on the screens and
// games passed to next(). `games` must hold at least one name, because a load may pick from it.
RandomPlayer::RandomPlayer(std::uint64_t seed, int playerCount, int pace, std::vector<std::string> games)
    : random_(seed), playerCount_(playerCount), pace_(pace), games_(std::move(games)) {}

// Gives 0 to n - 1. For n of 1 or less it gives 0 without drawing a number, so pick() needs a list
// that is not empty.
int RandomPlayer::below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

// The draw lies in [0, 1), so a chance of 0 does not come true and a chance of 1 does.
bool RandomPlayer::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

// Long enough for the longest pause the game takes before it looks at the mouse again: the pace
// after a save or a load, then three fifths of it before the next pass.
std::string RandomPlayer::press(platform::Point at, int buttons, int holdMs) const {
    // At pace 50 the wait is 130 ms, at pace 10 it is 50 ms.
    return testsupport::pressLines(at, buttons, holdMs) + "wait " + std::to_string(2 * pace_ + 30) + "\n";
}
std::string RandomPlayer::press(int x, int y, int buttons, int holdMs) const { return press({x, y}, buttons, holdMs); }

// Out of ten draws, five give "1", three "2", one "3" and one "4". Callers put the text into the
// label and turn it back into a number for press().
std::string RandomPlayer::randomButtons() {
    const int r = below(10);
    return std::to_string(r < 5 ? 1 : r < 8 ? 2 : r < 9 ? 3 : 4);
}

// Key lines: printable letters mostly, now and then any byte (file names keep clear of "/", of
// the zero byte and of names made of dots only, which name folders).
std::string RandomPlayer::randomText(int maxLength, bool forFileName) {
    std::ostringstream s;
    // At least one key, at most maxLength.
    const int length = 1 + below(maxLength);
    for (int i = 0; i < length; ++i) {
        int byte;
        if (chance(0.8)) {
            // The literal holds 26 + 26 + 10 letters and digits and a blank, 63 in all, so
            // below(63) cannot reach its closing zero byte.
            byte = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "[below(63)];
        } else {
            byte = below(256);
            // The byte is replaced, not dropped, so the number of keys sent stays equal to length.
            if (forFileName && (byte == '/' || byte == 0 || byte == '.')) byte = 'Q';
        }
        s << "key " << byte << "\n";
    }
    // onFileDialog needs this count later to rub the typed characters out again.
    if (forFileName) typedInDialog_ += length;
    return s.str();
}

// An empty text gives no line at all, so that an empty name is entered by typing nothing.
std::string RandomPlayer::typeLine(const std::string& text) const { return text.empty() ? "" : "type " + text + "\n"; }

Action RandomPlayer::next(Screen screen, const GameState& g) {
    // Keys typed where nothing reads them wait in the queue for the next dialog.
    if (screen == Screen::FileDialog && lastScreen_ != Screen::FileDialog) {
        // On entering the dialog, the mode foreseen by the previous action becomes the current
        // one. Keys still in the queue land in the name field, so the count of typed characters
        // starts from them and not from 0.
        dialogMode_ = pendingDialog_;
        typedInDialog_ = queuedKeys_;
    }
    if (screen == Screen::FileDialog || screen == Screen::Setup) {
        // Both dialogs read the queue empty. This must come after typedInDialog_ has taken the
        // count over.
        queuedKeys_ = 0;
    }
    // The forecast holds for one action. Unless the action chosen below sets it again, a file
    // dialog that appears next is of unknown mode and its OK is not checked as a save or a load.
    pendingDialog_ = DialogMode::Unknown;
    lastScreen_ = screen;
    Action action;
    // About one action in 500, on whichever screen is showing.
    if (chance(0.002)) {
        action.label = "close request";
        action.script = "close\nwait 5\n";
        action.mayQuit = true;
        return action;
    }
    if (chance(0.003)) {
        // This stays set for the rest of the session, since the break may take effect only when a
        // later key is read.
        breakSent_ = true;
        action.label = "break request";
        action.script = "break\nwait 5\n";
        return action;
    }
    switch (screen) {
        case Screen::Start:
        case Screen::MainMenu: return onStart(g);
        case Screen::Setup: return onSetup();
        case Screen::OkBox: return onOkBox();
        case Screen::FileDialog: return onFileDialog();
        case Screen::Game: return onGame(g);
        case Screen::Victory: return onVictory();
    }
    return action;
}

Action RandomPlayer::onStart(const GameState& g) {
    Action a;
    // One draw from 0 to 99 picks the branch by rising limits, so each share is the gap between
    // two limits: "Charger" has 58 less than 75 down from 55, that is 20 in 100. The other screens
    // choose in the same way.
    const int r = below(100);
    if (r < 55) {
        a.label = "main menu: Nouvelle partie";
        a.script = press(testsupport::menuButtonPoint(1), 1);
    } else if (r < 75) {
        a.label = "main menu: Charger";
        a.script = press(testsupport::menuButtonPoint(3), 1);
        pendingDialog_ = DialogMode::Load;
    } else if (r < 82) {
        a.label = "main menu: ?";
        a.script = press(testsupport::menuButtonPoint(5), 1);
    } else if (r < 88) {
        const int k = 1 + below(6);
        a.label = "main menu: button " + std::to_string(k) + " with another button";
        // k may be 6, "Quitter", yet mayQuit stays false: an end of the program after button 2 or
        // 3 here is reported as a fault.
        a.script = press(testsupport::menuButtonPoint(k), chance(0.5) ? 2 : 3);
    } else if (r < 91) {
        a.label = "main menu: Sauvegarder or Annuler";
        a.script = press(testsupport::menuButtonPoint(chance(0.5) ? 2 : 4), 1);
    } else if (r < 92 && chance(0.3)) {
        // Reached for r = 91 and then three times in ten, about 0.3 in 100 actions, so that few
        // sessions are cut short. The other draws from 91 up become stray input.
        a.label = "main menu: Quitter";
        a.script = press(testsupport::menuButtonPoint(6), 1);
        a.mayQuit = true;
    } else {
        return strayInput(g);
    }
    return a;
}

Action RandomPlayer::onSetup() {
    Action a;
    const int r = below(100);
    if (r < 45) {
        static constexpr int Counts[4] = {2, 3, 4, 6};
        // The index in Counts also gives the place of the button: for 4 players choice is 2 and
        // the press below lands at x = 345. playerCount_ must be one of the four counts, or the
        // index would run past the array.
        const int choice = chance(0.85) ? int(std::find(Counts, Counts + 4, playerCount_) - Counts) : below(4);
        a.label = "player setup: " + std::to_string(Counts[choice]) + " players, names, OK";
        a.script = press(225 + 60 * choice, 205, 1);
        for (int line = 1; line <= Counts[choice]; ++line) {
            // One name in ten is made of raw key bytes. The key down follows each name, an empty
            // one too, to go on to the next line.
            a.script += chance(0.1) ? randomText(6, false) : typeLine(pick(PlayerNamesToType));
            a.script += "key down\n";
        }
        a.script += press(OkX, OkY, 1);
    } else if (r < 60) {
        const int k = below(4);
        a.label = "player setup: count button " + std::to_string(k);
        a.script = press(225 + 60 * k, chance(0.8) ? 205 : 211, chance(0.85) ? 1 : 2);
    } else if (r < 75) {
        a.label = "player setup: typing";
        a.script = chance(0.5) ? typeLine(pick(PlayerNamesToType)) : randomText(8, false);
        a.script += "wait 5\n";
    } else if (r < 88) {
        a.label = "player setup: keys";
        // One to four keys, mostly arrows and function keys, otherwise backspace or enter.
        for (int i = 1 + below(4); i > 0; --i)
            a.script += "key " + (chance(0.7) ? pick(ExtendedKeys) : std::string(chance(0.5) ? "bksp" : "enter")) + "\n";
        a.script += "wait 5\n";
    } else if (r < 94) {
        a.label = "player setup: OK";
        a.script = press(OkX, OkY, chance(0.8) ? 1 : 3, chance(0.8) ? 3 : 400);
    } else {
        a.label = "player setup: stray click";
        // The point lies within x 180 to 450 and y 150 to 370.
        a.script = press(180 + below(271), 150 + below(221), std::stoi(randomButtons()));
    }
    return a;
}

Action RandomPlayer::onOkBox() {
    Action a;
    const int r = below(100);
    if (r < 70) {
        a.label = "OK";
        a.script = press(OkX, OkY, 1);
    } else if (r < 78) {
        a.label = "OK at a corner";
        // Two opposite corners, which must still be good places to press.
        a.script = chance(0.5) ? press(290, 340, 1) : press(340, 355, 1);
    } else if (r < 86) {
        a.label = "OK with another button";
        a.script = press(OkX, OkY, chance(0.5) ? 2 : 3);
    } else if (r < 92) {
        a.label = "OK held";
        // The hold runs from 50 ms to 49 + 8 * pace_, so 50 to 129 ms at pace 10. It can outlast
        // several passes of the game and tries whether a button kept down does harm on the next
        // screen.
        a.script = press(OkX, OkY, 1, 50 + below(8 * pace_));
    } else {
        a.label = "beside OK";
        // One pixel to the left or right of the corners pressed above.
        a.script = press(chance(0.5) ? 289 : 341, 345, 1);
    }
    return a;
}

Action RandomPlayer::onFileDialog() {
    Action a;
    const int r = below(100);
    if (r < 50) {
        // The games beside the template are offered only for a load, so that no save overwrites them.
        std::vector<std::string> names = saveNames_;
        if (dialogMode_ != DialogMode::Save) names.insert(names.end(), {"MISSING.IND", "trizel2.ind", "TriZel2.Ind"});
        // In a load dialog half the picks come from the prepared games, which are close to their
        // end, so that sessions reach a victory more often.
        const std::string name = dialogMode_ == DialogMode::Load && chance(0.5) ? pick(games_) : pick(names);
        // Rubs out what was typed before, with four backspaces to spare: after six typed
        // characters ten are sent. Old characters left in the field would make the confirmed name
        // differ from fileName.
        for (int i = typedInDialog_ + 4; i > 0; --i) a.script += "key bksp\n";
        a.script += typeLine(name);
        a.script += press(PairOkX, OkY, 1);
        // An empty field is expected to stand for the name "A"; "g3.ind" is expected as "G3.IND".
        a.fileName = name.empty() ? "A" : upperCased(name);
        a.label = "file name \"" + name + "\", OK";
        // In a dialog of unknown mode neither check is set, because the file could have been
        // written or read.
        if (dialogMode_ == DialogMode::Save) a.check = Action::Check::SaveConfirmed;
        if (dialogMode_ == DialogMode::Load) a.check = Action::Check::LoadConfirmed;
        typedInDialog_ = 0;
    } else if (r < 65) {
        a.label = "file name dialog: Annuler";
        a.script = press(PairCancelX, OkY, 1);
    } else if (r < 78) {
        a.label = "file name dialog: typing";
        a.script = randomText(6, true);
        // An arrow or function key adds nothing to the name.
        if (chance(0.3)) a.script += "key " + pick(ExtendedKeys) + "\n";
        a.script += "wait 5\n";
    } else if (r < 88) {
        a.label = "file name dialog: OK as typed";
        // The name is whatever the random keys made, so no check is asked for. A file written this
        // way is still examined by checkFiles as a changed file.
        a.script = press(PairOkX, OkY, 1, chance(0.8) ? 3 : 300);
        typedInDialog_ = 0;
    } else {
        a.label = "file name dialog: stray click";
        a.script = press(180 + below(271), 150 + below(221), std::stoi(randomButtons()));
    }
    return a;
}

Action RandomPlayer::onVictory() {
    Action a;
    const int r = below(100);
    if (r < 45) {
        a.label = "victory: a key";
        // The byte runs from 1 to 255; zero is left out.
        a.script = "key " + std::to_string(1 + below(255)) + "\nwait 20\n";
        // The key may remain unread, so it is counted for the next dialog. Extended keys are not
        // counted, as they add nothing to a name.
        ++queuedKeys_;
    } else if (r < 65) {
        a.label = "victory: an extended key";
        a.script = "key " + pick(ExtendedKeys) + "\nwait 20\n";
    } else if (r < 85) {
        a.label = "victory: two keys";
        a.script = "key space\nwait 15\nkey enter\nwait 20\n";
        queuedKeys_ += 2;
    } else {
        a.label = "victory: a click";
        a.script = press(below(640), below(480), std::stoi(randomButtons()));
        // The point may lie on the place of "Quitter", but on this screen a click is not allowed
        // to end the program.
        a.mayQuit = false;
    }
    return a;
}

Action RandomPlayer::onGame(const GameState& g) {
    const int r = below(100);
    if (r < 50) return playMove(g);
    if (r < 75) return menuCommand(g);
    return strayInput(g);
}

Action RandomPlayer::playMove(const GameState& g) {
    Action a;
    // The turn state decides which clicks make sense: a selected piece is moved, a chain is
    // continued or ended, and otherwise a piece is selected.
    if (g.turnState == PieceSelected) {
        const auto moves = movesFrom(g.board, g.pieceHole, PieceSelected);
        const auto jumps = movesFrom(g.board, g.pieceHole, InJumpChain);
        const int r = below(100);
        // One draw serves all three branches. With both lists filled, 75 in 100 are left-click
        // moves, 17 are right-click jumps and 8 click a piece; without moves the jumps take the
        // first 92.
        if (!moves.empty() && r < 75) {
            const Move& m = chance(0.8) ? moves.front() : pick(moves);
            a.label = "move " + std::to_string(m.from) + " to " + std::to_string(m.to);
            a.script = press(testsupport::holePoint(g.board, m.to), 1);
        } else if (!jumps.empty() && r < 92) {
            const Move& m = chance(0.6) ? jumps.front() : pick(jumps);
            a.label = "right-click jump " + std::to_string(m.from) + " to " + std::to_string(m.to);
            a.script = press(testsupport::holePoint(g.board, m.to), 2);
        } else {
            const auto pieces = piecesOf(g);
            // With no piece to pick up, any hole is clicked, which the game must bear as well.
            const int hole = pieces.empty() ? 1 + below(HoleCount) : pick(pieces);
            a.label = "click own piece " + std::to_string(hole);
            a.script = press(testsupport::holePoint(g.board, hole), 1);
        }
        return a;
    }
    if (g.turnState == InJumpChain) {
        const auto jumps = movesFrom(g.board, g.pieceHole, InJumpChain);
        // moveScore gives 1000 for entering the target zone, so the best jump being one of these
        // is called winning.
        const bool winning = !jumps.empty() && jumps.front().score >= 1000;
        const int r = below(100);
        // A left click makes the jump and ends the turn. It is taken 30 times in 100, or 80 when
        // the jump enters the zone. In that case the remaining 20 end the chain, because the
        // middle branch stops at 65.
        if (!jumps.empty() && (r < 30 || (winning && r < 80))) {
            const Move& m = winning || chance(0.7) ? jumps.front() : pick(jumps);
            a.label = "last jump " + std::to_string(m.from) + " to " + std::to_string(m.to);
            a.script = press(testsupport::holePoint(g.board, m.to), 1);
        } else if (!jumps.empty() && r < 65) {
            const Move& m = chance(0.6) ? jumps.front() : pick(jumps);
            a.label = "right-click jump " + std::to_string(m.from) + " to " + std::to_string(m.to);
            a.script = press(testsupport::holePoint(g.board, m.to), 2);
        } else {
            a.label = "end the chain on the jumping piece " + std::to_string(g.pieceHole);
            a.script = press(testsupport::holePoint(g.board, g.pieceHole), 1);
        }
        return a;
    }
    // Select the piece with the best move now and then, any of the player's pieces otherwise.
    const auto pieces = piecesOf(g);
    if (pieces.empty()) return strayInput(g);
    // This random piece stands when the search below is skipped or finds no piece with a move.
    int chosen = pick(pieces);
    if (chance(0.85)) {
        // Lower than any score, even the -1000 for leaving the zone, so the first piece that can
        // move replaces it.
        double best = -1e9;
        for (int piece : pieces) {
            const auto moves = movesFrom(g.board, piece, PieceSelected);
            // The random 0 to 2 varies the choice among pieces of nearly equal score; it is too
            // small to outweigh a move into the zone.
            if (!moves.empty() && moves.front().score + below(3) > best) {
                best = moves.front().score + below(3);
                chosen = piece;
            }
        }
    }
    a.label = "select " + std::to_string(chosen);
    a.script = press(testsupport::holePoint(g.board, chosen), 1);
    return a;
}

Action RandomPlayer::menuCommand(const GameState& g) {
    // Pairs of menu button and weight. The weights sum to 101, and the loop takes each off r until
    // r falls within one: r = 50 becomes 47, then 7, which is below 16 and gives button 3.
    static const std::vector<std::pair<int, int>> Weights{{1, 3}, {2, 40}, {3, 16}, {4, 35}, {5, 6}, {6, 1}};
    int total = 0;
    for (const auto& w : Weights) total += w.second;
    int r = below(total);
    int k = 1;
    for (const auto& w : Weights) {
        if (r < w.second) {
            k = w.first;
            break;
        }
        r -= w.second;
    }
    // "Quitter" mostly turns into "Annuler", which leaves about 0.3 in 100 menu commands to end
    // the session.
    if (k == 6 && chance(0.7)) k = 4;
    Action a;
    const int buttons = chance(0.85) ? 1 : 2 + below(3);
    static const char* const Labels[] = {"", "Nouvelle partie", "Sauvegarder", "Charger", "Annuler", "?", "Quitter"};
    a.label = std::string("menu: ") + Labels[k] + " (buttons " + std::to_string(buttons) + ")";
    a.script = press(testsupport::menuButtonPoint(k), buttons);
    // Set for whichever buttons are pressed, so an end of the program is accepted here even after
    // a press with another button.
    a.mayQuit = k == 6;
    // A save dialog is foreseen only while the game waits for a selection. In other turn states
    // the mode stays unknown, and no save is then demanded.
    if (k == 2 && g.turnState == AwaitSelection) pendingDialog_ = DialogMode::Save;
    if (k == 3) pendingDialog_ = DialogMode::Load;
    return a;
}

Action RandomPlayer::strayInput(const GameState& g) {
    Action a;
    const int r = below(100);
    // Holes have screen positions only once a board is loaded; until then these draws fall to the
    // random click below.
    if (r < 35 && boardLoaded(g)) {
        const int hole = 1 + below(HoleCount);
        const std::string buttons = randomButtons();
        a.label = "hole " + std::to_string(hole) + " with buttons " + buttons;
        a.script = press(testsupport::holePoint(g.board, hole), std::stoi(buttons));
    } else if (r < 60) {
        const int x = below(640), y = below(480);
        const std::string buttons = randomButtons();
        a.label = "click at (" + std::to_string(x) + "," + std::to_string(y) + ") with buttons " + buttons;
        a.script = press(x, y, std::stoi(buttons));
        a.mayQuit = onQuitButton(x, y);
    } else if (r < 80) {
        // Seven times in ten the long press is aimed at a hole, otherwise anywhere on the 640 by
        // 480 screen.
        const bool onHole = boardLoaded(g) && chance(0.7);
        const int hole = 1 + below(HoleCount);
        const int x = onHole ? testsupport::holePoint(g.board, hole).x : below(640);
        const int y = onHole ? testsupport::holePoint(g.board, hole).y : below(480);
        const int hold = 50 + below(8 * pace_);
        const std::string buttons = chance(0.7) ? "1" : randomButtons();
        a.label = "held " + buttons + " for " + std::to_string(hold) + " ms at (" + std::to_string(x) + "," +
                  std::to_string(y) + ")";
        a.script = press(x, y, std::stoi(buttons), hold);
        a.mayQuit = onQuitButton(x, y);
    } else if (r < 88) {
        const int x1 = below(640), y1 = below(480), x2 = below(640), y2 = below(480);
        a.label = "dragged from (" + std::to_string(x1) + "," + std::to_string(y1) + ") to (" + std::to_string(x2) +
                  "," + std::to_string(y2) + ")";
        // Written out by hand because press() stays at one point: button 1 goes down at the first
        // point and comes up at the second, with a wait of one pace around the move.
        a.script = "move " + std::to_string(x1) + " " + std::to_string(y1) + "\ndown 1\nwait " +
                   std::to_string(pace_) + "\nmove " + std::to_string(x2) + " " + std::to_string(y2) + "\nwait " +
                   std::to_string(pace_) + "\nup\nwait " + std::to_string(2 * pace_ + 30) + "\n";
        // The game may look at the mouse at either end of the drag, so both points count.
        a.mayQuit = onQuitButton(x1, y1) || onQuitButton(x2, y2);
    } else {
        const int length = 1 + below(4);
        a.label = "keys";
        // No "/" nor ".": a name made of such stray keys must name a file in the game's folder.
        for (int i = 0; i < length; ++i) {
            // Printable bytes only, 32 to 126.
            const int byte = 32 + below(95);
            a.script += "key " + std::to_string(byte == '/' || byte == '.' ? 'K' : byte) + "\n";
        }
        a.script += "key " + pick(ExtendedKeys) + "\nwait 5\n";
        // The extended key at the end is left out of the count.
        queuedKeys_ += length;
    }
    return a;
}

}  // namespace reliability
