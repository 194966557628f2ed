// Playing without a mouse: the command keys turned into clicks on the menu, the dialog's buttons
// and the hole under the keyboard's cursor, which the arrow keys move.
#include "control/keyboard_play.h"

#include "control/announcements.h"
#include "control/game.h"
#include "platform/key_commands.h"
#include "platform/machine.h"
#include "screen/dialog_keys.h"
#include "screen/drawing.h"
#include "screen/hole_square.h"
#include "screen/layout.h"

namespace {


std::int16_t cursorHole = 1;
bool boardShown = false;
bool cursorDrawn = false;

platform::MouseReading clickAt(int x, int y, std::uint16_t buttons) {
    return {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), buttons};
}

platform::MouseReading clickIn(const ScreenRect& r) { return clickAt((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, 1); }

void showCursor(std::int16_t from, std::int16_t to) {
    platform::mouseHide();
    if (cursorDrawn) eraseKeyCursor(game.board, from);
    drawKeyCursor(game.board, to);
    cursorDrawn = true;
    platform::mouseShow();
}

std::optional<platform::MouseReading> onBoard(platform::KeyCommand command) {
    using platform::KeyCommand;
    const auto move = [](KeyDirection direction) -> std::optional<platform::MouseReading> {
        const std::int16_t to = keyCursorStep(game.board, cursorHole, direction);
        showCursor(cursorHole, to);
        cursorHole = to;
        sayCursor(to);
        return std::nullopt;
    };
    switch (command) {
        case KeyCommand::Up: return move(KeyDirection::UpRight);
        case KeyCommand::Down: return move(KeyDirection::DownLeft);
        case KeyCommand::Left: return move(KeyDirection::Left);
        case KeyCommand::Right: return move(KeyDirection::Right);
        case KeyCommand::Enter:
        case KeyCommand::Space: {
            if (!cursorDrawn) showCursor(cursorHole, cursorHole);
            const platform::Point middle = holeMiddle(game.board[cursorHole]);
            return clickAt(middle.x, middle.y, command == KeyCommand::Enter ? 1 : 2);
        }
        default: return std::nullopt;
    }
}

// The hint key presses the middle button on the board, on the keyboard's cursor (the centre
// hole unless keyboard play moved it): what the middle button does there, it does. Over a
// dialog it presses nothing.
std::optional<platform::MouseReading> hintClick() {
    if (!boardShown || openDialogKeys() != nullptr) return std::nullopt;
    const platform::Point middle = holeMiddle(game.board[cursorHole]);
    return clickAt(middle.x, middle.y, 4);
}

std::optional<platform::MouseReading> keyClick(platform::KeyCommand command) {
    using platform::KeyCommand;
    if (command == KeyCommand::Hint) return hintClick();
    const int function = static_cast<int>(command) - static_cast<int>(KeyCommand::F1);
    if (function >= 0 && function < 6) return clickIn(menuButtonArea(MenuButtons[function]));
    if (const DialogKeys* dialog = openDialogKeys()) {
        if (command == KeyCommand::Enter) return clickIn(dialog->ok);
        if (command == KeyCommand::Escape && dialog->cancel) return clickIn(*dialog->cancel);
        return std::nullopt;
    }
    if (!boardShown) return std::nullopt;
    return onBoard(command);
}

}  // namespace

void startKeyboardPlay(bool on) {
    cursorHole = 1;
    boardShown = false;
    cursorDrawn = false;
    platform::setKeyCommands(on);
    // The hint key (--conseil) is a command with or without keyboard play; with neither, no
    // command ever comes.
    platform::setKeyCommandHandler(keyClick);
}

// The screen was cleared before the board came: no ring of an earlier game is left on it.
BoardKeysScope::BoardKeysScope() {
    boardShown = true;
    cursorDrawn = false;
    cursorHole = centreHole(game.board);
}

BoardKeysScope::~BoardKeysScope() { boardShown = false; }

std::int16_t keyCursorHole() { return cursorHole; }

std::int16_t centreHole(const Board& board) {
    long sumX = 0, sumY = 0;
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) {
        sumX += board[hole].x;
        sumY += board[hole].y;
    }
    std::int16_t nearest = 1;
    long best = -1;
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) {
        const long dx = board[hole].x * long{HoleCount} - sumX, dy = board[hole].y * long{HoleCount} - sumY;
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = hole;
        }
    }
    return nearest;
}

std::int16_t keyCursorStep(const Board& board, std::int16_t from, KeyDirection direction) {
    if (!isHoleNumber(from)) return centreHole(board);
    const Hole& h = board[from];
    std::int16_t to = 0;
    switch (direction) {
        case KeyDirection::UpRight: to = h.upRight; break;
        case KeyDirection::DownLeft: to = h.downLeft; break;
        case KeyDirection::Left: to = h.left; break;
        case KeyDirection::Right: to = h.right; break;
    }
    return isHoleNumber(to) ? to : from;
}
