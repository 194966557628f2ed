// The game's happenings said in the language of the run, for the page's live region.
#include "control/announcements.h"

#include <cstdlib>
#include <string>

#include "control/game.h"
#include "platform/speech.h"
#include "texts/texts.h"

namespace {

// Gives an empty string for a number that holds no name. Names are kept in code page 437 and must
// become UTF-8 before they are announced.
std::string nameOf(std::int16_t player) {
    if (!PlayerNames::holds(player)) return {};
    return platform::utf8FromCodePage437(std::string_view(game.playerNames[player]));
}

// How many holes a hop spans along its line: rows are 28 pixels apart, holes of a row 50.
int holesSpanned(std::int16_t from, std::int16_t to) {
    if (!isHoleNumber(from) || !isHoleNumber(to)) return 0;
    // The height decides first: a hop 56 pixels down spans 2 holes whatever its width. Only within
    // a row does the width count, 100 pixels giving 2.
    const int dy = std::abs(game.board[to].y - game.board[from].y);
    const int dx = std::abs(game.board[to].x - game.board[from].x);
    return dy != 0 ? dy / 28 : dx / 50;
}

// The words may view temporary strings of the caller, which live until this call ends.
void say(Text id, std::initializer_list<std::string_view> words) { platform::announce(filled(id, words)); }

}  // namespace

void sayTurn() { say(Text::SayTurn, {nameOf(game.currentPlayer)}); }

void sayOutcome(const ClickOutcome& outcome, std::int16_t hole) {
    // The name is read at the time of the call, so the outcome must be said before the current
    // player changes.
    const std::string who = nameOf(game.currentPlayer);
    const std::string from = std::to_string(outcome.from), to = std::to_string(outcome.to);
    switch (outcome.kind) {
        // A refused click is told by the hole clicked, the other kinds by the holes of the
        // outcome.
        case ClickKind::Nothing: say(Text::SayRefused, {who, std::to_string(hole)}); return;
        case ClickKind::Selected: say(Text::SaySelected, {who, to}); return;
        case ClickKind::Deselected: say(Text::SayDeselected, {who, from}); return;
        case ClickKind::ChainEnded: say(Text::SayChainEnded, {who, from}); return;
        case ClickKind::Moved: say(Text::SayStep, {who, from, to}); return;
        case ClickKind::Jumped:
        case ClickKind::JumpedAndEnded:
            say(Text::SayJump, {who, from, to, std::to_string(holesSpanned(outcome.from, outcome.to))});
            return;
    }
}

void sayCursor(std::int16_t hole) {
    if (!isHoleNumber(hole)) return;
    const std::int16_t branch = game.board[hole].occupant;
    // The range is checked before the branch is used as an index; anything outside it counts as
    // having no owner.
    const std::int16_t owner = branch >= 1 && branch <= BranchCount ? game.branchOwners[branch] : NoOwner;
    if (branch == EmptyHole || !PlayerNames::holds(owner))
        say(Text::SayCursorEmpty, {std::to_string(hole)});
    else
        say(Text::SayCursorPiece, {std::to_string(hole), nameOf(owner)});
}

void sayVictory() {
    // Without a named winner nothing is said.
    if (PlayerNames::holds(game.winner)) say(Text::SayVictory, {nameOf(game.winner)});
}
