// Replay: a game record shown on the game's own board, turn by turn as a computer's turn is shown,
// with keys to stop, step, go to either end, and play on from any position.
#include "control/replay.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "control/computer_seat.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/journal.h"
#include "control/move_list.h"
#include "control/replay_help.h"
#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "platform/side_list.h"
#include "platform/surface.h"
#include "rules/board_click.h"
#include "rules/rule_set.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/texts.h"

namespace {

// The keys of the replay; an extended key comes as 0 then its scan code.
constexpr std::uint8_t Escape = 27, Enter = 13, Space = 32;
constexpr std::uint8_t Home = 71, Left = 75, Right = 77, End = 79;
constexpr int ExtendedKey = 0x100;
// One look every 10 ms, at the keys and at the mouse by turns. A look asks the machine once: a
// second question right after the first is taken for an idle program's, which sleeps until a
// person does something, and the show would stop with it.
constexpr std::uint16_t KeyLookMs = 10;
// A line chosen in the move list beside the picture comes as a key of its own.
constexpr int ChosenLine = 0x10000;

// The left button was down at the last look: a press counts once, as it comes.
bool leftHeld = true;
bool mouseLook = false;

// A left press on a word of the help is that word's key.
std::optional<int> clickNow() {
    const platform::MouseReading m = platform::mouseRead();
    const bool fresh = m.buttons == 1 && !leftHeld;
    leftHeld = (m.buttons & 1) != 0;
    if (!fresh) return std::nullopt;
    const std::optional<ReplayCommand> command =
        replayCommandAt(replayHelpAreas(text(Text::ReplayHelp), NameLineX, NameLineY), m.x, m.y);
    if (!command) return std::nullopt;
    switch (*command) {
        case ReplayCommand::PlayOrStop: return Space;
        case ReplayCommand::Back: return ExtendedKey + Left;
        case ReplayCommand::Forward: return ExtendedKey + Right;
        case ReplayCommand::ToStart: return ExtendedKey + Home;
        case ReplayCommand::ToEnd: return ExtendedKey + End;
        case ReplayCommand::PlayOn: return Enter;
    }
    return std::nullopt;
}

// A line chosen in the list is taken only once no key waits: a line chosen after a key was
// pressed must not overtake it.
std::optional<int> keyNow() {
    mouseLook = !mouseLook;
    if (mouseLook) return clickNow();
    if (platform::keyWaiting()) {
        const std::uint8_t byte = platform::nextKey();
        if (byte != 0) return byte;
        return ExtendedKey + platform::nextKey();
    }
    if (const std::optional<std::size_t> line = platform::takeSideListChoice())
        return ChosenLine + static_cast<int>(*line);
    return std::nullopt;
}

int waitForKey() {
    for (;;) {
        if (const std::optional<int> key = keyNow()) return *key;
        platform::pauseMs(KeyLookMs);
    }
}

// A pause that a key cuts short; the key, if one came.
std::optional<int> pauseFor(std::uint16_t milliseconds) {
    for (std::uint16_t left = milliseconds; left > 0;) {
        const std::uint16_t slice = std::min(left, KeyLookMs);
        platform::pauseMs(slice);
        left = static_cast<std::uint16_t>(left - slice);
        if (const std::optional<int> key = keyNow()) return key;
    }
    return std::nullopt;
}

void drawHelp(int colour) {
    platform::setDrawColour(colour);
    platform::drawText(NameLineX, NameLineY, text(Text::ReplayHelp));
}

class Replay {
public:
    explicit Replay(const GameRecordFile& record)
        : record_(record), line_(recordedLine(record)), moves_(moveListLines(record)) {
        for (const GameRecordEntry& entry : record.entries) {
            // A turn's number follows the turns that stand; a take-back leaves the first `kept`.
            if (entry.kind == GameRecordEntry::Kind::Turn) {
                paths_.resize(entry.number - 1);
                paths_.push_back(entry.path);
            }
            if (entry.kind == GameRecordEntry::Kind::TakeBack) paths_.resize(entry.kept);
        }
        paths_.resize(line_.size() - 1);
    }

    void run() {
        setUp();
        show(0);
        bool playing = true;
        for (;;) {
            std::optional<int> key;
            if (playing && at_ + 1 < line_.size()) {
                key = playTurn();
            } else {
                playing = false;
                key = waitForKey();
            }
            if (!key) continue;
            if (*key >= ChosenLine) {
                // A line of the list that leads to a position of the line of play goes there.
                const std::size_t chosen = static_cast<std::size_t>(*key - ChosenLine);
                if (chosen < moves_.size() && moves_[chosen].turnsPlayed) {
                    playing = false;
                    show(std::min(*moves_[chosen].turnsPlayed, line_.size() - 1));
                }
                continue;
            }
            switch (*key) {
                case Space:
                    playing = !playing;
                    if (playing && at_ + 1 == line_.size()) show(0);
                    break;
                case ExtendedKey + Right: playing = false; show(std::min(at_ + 1, line_.size() - 1)); break;
                case ExtendedKey + Left: playing = false; show(at_ == 0 ? 0 : at_ - 1); break;
                case ExtendedKey + Home: playing = false; show(0); break;
                case ExtendedKey + End: playing = false; show(line_.size() - 1); break;
                case Enter:
                    if (line_[at_].gameOver) break;
                    playOnFromHere();
                    return;
                case Escape:
                    platform::closeSurface();
                    platform::endProgram(0);
                    return;
                default: break;
            }
        }
    }

private:
    // The board of the template, the record's seats and names, the menu as a game has it.
    void setUp() {
        platform::clearSurface();
        drawMenu();
        platform::mouseHide();
        SavedArea menu(MenuArea);
        game.fileName = std::string_view(TemplateFileName);
        loadGame(game, game.fileName, false, GameLoadScreen);
        menu.restore();
        game.playerCount = static_cast<std::int16_t>(record_.header.names.size());
        ActiveFlags flags{};
        game.rules = readRuleSetWord(record_.header.rules).value_or(DefaultRules);
        assignBranches(game.playerCount, game.branchOwners, flags, game.rules);
        for (int seat = 1; seat <= MaxPlayers; ++seat) {
            const std::size_t index = static_cast<std::size_t>(seat - 1);
            // The seats beyond the game's hold what the main menu leaves in them.
            if (index >= record_.header.names.size()) {
                game.playerNames[seat] = std::string_view("??");
                continue;
            }
            const std::vector<std::uint8_t> bytes = platform::typedTextBytes(record_.header.names[index]);
            game.playerNames[seat] = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        game.pace = record_.header.pace;
        drawHelp(White);
        // As the main menu does before any game: the mouse is the game's from here on.
        platform::mouseReset();
        leftHeld = true;
        mouseLook = false;
        platform::mouseShow();
    }

    // The position after `index` turns, as the game stands between turns.
    void show(std::size_t index) {
        at_ = index;
        platform::mouseHide();
        putPosition(line_[index], game);
        game.turnState = AwaitSelection;
        game.turnStartHole = NoHole;
        drawPieces(game.board);
        platform::mouseShow();
        showMoves();
    }

    // The record's move list beside the picture, the turn shown marked.
    void showMoves() const {
        std::vector<std::string> texts;
        for (const MoveListLine& move : moves_) texts.push_back(move.text);
        platform::showSideList(std::move(texts), markedLine(moves_, at_));
    }

    // The next turn shown as a computer's is, hop by hop at the pace; a key cuts it short, and
    // the replay stands after that turn.
    std::optional<int> playTurn() {
        const std::vector<std::int16_t>& path = paths_[at_];
        std::optional<int> key = pauseFor(pacingPause(game.pace));
        for (std::size_t i = 0; i < path.size() && !key; ++i) {
            if (i > 0) key = pauseFor(static_cast<std::uint16_t>(game.pace));
            if (key) break;
            platform::mouseHide();
            const std::uint16_t buttons = i == 0 || i + 1 == path.size() ? 1 : 2;
            drawClickOutcome(game.board, applyClick(game, path[i], buttons), game.rules);
            platform::mouseShow();
        }
        if (key && (game.turnState == PieceSelected || game.turnState == InJumpChain)) {
            platform::mouseHide();
            eraseSelectionRing(game.board, game.pieceHole);
            platform::mouseShow();
        }
        show(at_ + 1);
        return key;
    }

    // A game as a loaded one starts: at this position, with the same seats.
    void playOnFromHere() {
        platform::mouseHide();
        drawHelp(Black);
        game.previousPlayer = game.currentPlayer;
        game.gameOver = false;
        // The move list stays only for a player who asked for it (startGameRecord says).
        startGameRecord();
        startJournal();
        if (hasComputerSeat(game)) platform::seedRandomFromClock();
        platform::mouseShow();
    }

    const GameRecordFile& record_;
    std::vector<GamePosition> line_;
    std::vector<std::vector<std::int16_t>> paths_;
    std::vector<MoveListLine> moves_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<GameRecordFile> readRecordFile(std::string_view fileName, std::string& mistake, Language language) {
    std::ifstream file{std::string(fileName), std::ios::binary};
    std::string text;
    if (file) {
        text.resize(GameRecordMaxBytes + 1);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(file.gcount()));
    }
    if (!file && !file.eof()) {
        mistake = filled(Text::OptionRefusesValue, {"--revoir", fileName}, language);
        return std::nullopt;
    }
    GameRecordReading reading = readGameRecord(text);
    if (!reading.record)
        mistake = filled(Text::OptionsFileLine, {fileName, std::to_string(reading.line), ::text(*reading.why, language)},
                         language);
    return std::move(reading.record);
}

void replayGame(const GameRecordFile& record) {
    Replay replay(record);
    replay.run();
}

void replayIfAsked(std::string_view fileName) {
    if (fileName.empty()) return;
    std::string mistake;
    const std::optional<GameRecordFile> record = readRecordFile(fileName, mistake);
    // The command line read the record already; one changed since then is not shown.
    if (!record) return;
    replayGame(*record);
    gameLoop();
    victoryScreen();
}
