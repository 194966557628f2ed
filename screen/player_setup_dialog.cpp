// The player setup dialog: count buttons, name lines typed on the keyboard, then the branch summary.
#include "screen/player_setup_dialog.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_commands.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/dialog_keys.h"
#include "screen/dialog_speech.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "texts/rule_names.h"
#include "texts/texts.h"

namespace {

constexpr int LabelX = 190;
constexpr int NameX = 300;
constexpr int CursorColour = Red;
// Indexed by the button number 0..3, so choice 3 means six players. Any code that sets the choice
// must set the player count from here as well, since the two are kept in separate variables.
constexpr std::int16_t CountOfChoice[4] = {2, 3, 4, 6};
// The summary's lines, and below them the rules' lines, within the dialog, above its OK button.
constexpr int SummaryX = 195;
// Rule lines start at 303, 315 and 327. A fourth would start at 339 and run into the OK button,
// whose top edge is at 340.
constexpr int RulesY = 303;
constexpr int RulesLineHeight = 12;
// At 8 pixels a character, 31 characters from x = 195 end at 443, short of the frame's right edge
// at 450.
constexpr std::size_t RulesLineWidth = 31;

int lineY(int line) { return 210 + 10 * line; }
// Count button k (0..3, for 2, 3, 4 and 6 players).
ScreenRect countButton(int k) { return {210 + 60 * k, 200, 240 + 60 * k, 210}; }

bool leftClickIn(const platform::MouseReading& m, const ScreenRect& area) {
    return m.buttons == 1 && contains(area, m.x, m.y);
}

bool onOkButton(const platform::MouseReading& m) { return leftClickIn(m, OkButton); }

// The number is made as a single digit, so this holds for lines up to 9.
std::string lineLabel(int line) { return std::string(text(Text::SetupPlayer)) + ' ' + char('0' + line) + " :"; }

void writeLine(int line, const PlayerNames& names, int colour) {
    platform::setDrawColour(colour);
    platform::drawText(LabelX, lineY(line), lineLabel(line));
    platform::drawText(NameX, lineY(line), names[line]);
}

// The frame, the OK button, the title and the band: what the choice and the summary share.
void drawSetupFrame() {
    drawDialogFrame();
    drawOkButton();
    platform::setDrawColour(White);
    platform::drawText(190, 165, text(Text::SetupTitle));
    platform::setFill(HalftonePattern, Blue);
    platform::fillBar(180, 180, 450, 175);
}

// The chosen button gets black top and left edges and so looks sunk; the others get white ones and
// look raised. All four are redrawn each time, which also raises the button chosen before.
void drawCountEdges(std::int16_t choice) {
    for (int k = 0; k <= 3; ++k) {
        const ScreenRect b = countButton(k);
        platform::setDrawColour(k == choice ? Black : White);
        platform::drawLine(b.x1, b.y1, b.x2, b.y1);
        platform::drawLine(b.x1, b.y1, b.x1, b.y2);
        platform::setDrawColour(Black);
        platform::drawLine(b.x1, b.y2, b.x2, b.y2);
        platform::drawLine(b.x2, b.y1, b.x2, b.y2);
    }
}

// Text is erased by drawing the same text again in the dialog's cyan, so the old name must be
// painted over before the key changes it. The new name is then drawn in red, because the line
// being typed is the one with the cursor.
void typeIntoName(PlayerName& name, int line, std::uint8_t key) {
    platform::setDrawColour(Cyan);
    platform::drawText(NameX, lineY(line), name);
    if (key == 8)
        name.dropLast();
    else
        name.append(static_cast<char>(key));
    platform::setDrawColour(CursorColour);
    platform::drawText(NameX, lineY(line), name);
}

// Played without a mouse, the left and right arrows choose the count as its buttons do.
void chooseCountByKey(std::uint8_t scan, std::int16_t& countChoice, std::int16_t& playerCount, PlayerNames& names,
                      std::int16_t& cursor) {
    if (!platform::keyCommandsOn()) return;
    // Any other scan code leaves k equal to the choice and ends below, so a stray key does not
    // empty the names. The choice does not wrap: right from 3 gives 4 and is ignored.
    const int k = countChoice + (scan == 77 ? 1 : scan == 75 ? -1 : 0);
    if (k == countChoice || k < 0 || k > 3) return;
    countChoice = static_cast<std::int16_t>(k);
    playerCount = CountOfChoice[k];
    applyCountChoice(countChoice, names, cursor);
}

// Takes at most one key and returns at once when none waits, so the loop that calls it goes on
// reading the mouse.
void keyboardStep(std::int16_t& countChoice, std::int16_t& playerCount, PlayerNames& names, std::int16_t& cursor) {
    if (!platform::keyWaiting()) return;
    const std::uint8_t key = platform::nextKey();
    // An arrow key arrives as a zero byte followed by its scan code. Both are taken here, or the
    // scan code would be typed into the name as a letter.
    if (key == 0 && platform::keyWaiting()) {
        const std::uint8_t scan = platform::nextKey();
        if (scan == 72 && cursor > 1)
            moveNameCursor(true, cursor, names);
        else if (scan == 80 && cursor < playerCount)
            moveNameCursor(false, cursor, names);
        else
            chooseCountByKey(scan, countChoice, playerCount, names, cursor);
        return;
    }
    typeIntoName(names[cursor], cursor, key);
}

// A chosen button is not chosen again, so a button held down does not empty the names twice.
bool mouseStep(std::int16_t& countChoice, std::int16_t& playerCount, PlayerNames& names, std::int16_t& cursor) {
    const platform::MouseReading m = platform::mouseRead();
    if (m.buttons != 1) return false;
    for (std::int16_t k = 0; k <= 3; ++k) {
        if (leftClickIn(m, countButton(k)) && countChoice != k) {
            countChoice = k;
            playerCount = CountOfChoice[k];
            applyCountChoice(k, names, cursor);
        }
    }
    return onOkButton(m);
}

// Each line is drawn and also collected, so that what is spoken matches what is shown, rules
// included.
void drawSummary(const BranchOwners& owners, const PlayerNames& names, const RuleSet& rules) {
    platform::setDrawColour(White);
    std::vector<std::string> said;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        std::string line = std::string(text(Text::SummaryBranch)) + ' ' + char('0' + branch);
        const std::int16_t owner = owners[branch];
        if (owner == NoOwner)
            line += text(Text::SummaryInactive);
        else if (PlayerNames::holds(owner))
            line += std::string(text(Text::SummaryAssignedTo)) + names[owner].str();
        platform::drawText(SummaryX, 200 + 15 * branch, line);
        said.push_back(line);
    }
    const std::vector<std::string> rulesSaid = ruleLines(rules, RulesLineWidth);
    for (std::size_t i = 0; i < rulesSaid.size(); ++i)
        platform::drawText(SummaryX, RulesY + RulesLineHeight * static_cast<int>(i), rulesSaid[i]);
    said.insert(said.end(), rulesSaid.begin(), rulesSaid.end());
    // These views point into the strings of `said`, so they are made only once it is complete:
    // adding a line later could move the strings and leave the views dangling.
    const std::vector<std::string_view> lines(said.begin(), said.end());
    sayDialog(lines, DialogButtons::Ok);
}

// The click that closed the choice is usually still held over this very button: the summary
// waits for it to be let go, or the players would never see it.
void waitForOkClick() {
    while (platform::mouseRead().buttons & 1) {
    }
    while (!onOkButton(platform::mouseRead())) {
    }
}

}  // namespace

std::vector<std::string> ruleLines(const RuleSet& rules, std::size_t width) {
    const std::vector<Text> names = ruleNameTexts(rules);
    if (names.empty()) return {};
    // A line breaks only between two rules, so that each name is read whole.
    std::vector<std::string> lines{std::string(text(Text::SummaryRules))};
    // The space and the comma count towards the width. With a width of 31, a line of 20 characters
    // still takes a name of 10, comma included; one of 11 starts a new line.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = std::string(text(names[i])) + (i + 1 < names.size() ? "," : "");
        if (lines.back().size() + 1 + name.size() <= width)
            lines.back() += ' ' + name;
        else
            lines.push_back(name);
    }
    return lines;
}

void applyCountChoice(std::int16_t choice, PlayerNames& names, std::int16_t& cursor) {
    cursor = 1;
    platform::mouseHide();
    platform::setDrawColour(Cyan);
    for (int line = 1; line <= MaxPlayers; ++line) {
        platform::drawText(NameX, lineY(line), names[line]);
        names[line].clear();
    }
    drawCountEdges(choice);
    const int labelColours[6] = {CursorColour, White,
                                 choice >= 1 ? White : Black, choice >= 2 ? White : Black,
                                 choice == 3 ? White : Black, choice == 3 ? White : Black};
    for (int line = 1; line <= MaxPlayers; ++line) {
        platform::setDrawColour(labelColours[line - 1]);
        platform::drawText(LabelX, lineY(line), lineLabel(line));
    }
    platform::mouseShow();
}

// The old line is repainted white before the cursor moves, and the new one red after it, so just
// one line is red.
void moveNameCursor(bool up, std::int16_t& cursor, const PlayerNames& names) {
    platform::mouseHide();
    writeLine(cursor, names, White);
    cursor = static_cast<std::int16_t>(up ? cursor - 1 : cursor + 1);
    writeLine(cursor, names, CursorColour);
    platform::mouseShow();
}

void playerSetupDialog(BranchOwners& owners, std::int16_t& playerCount, ActiveFlags& flags, PlayerNames& names,
                       const RuleSet& rules) {
    drawSetupFrame();
    platform::setFill(SolidPattern, LightGrey);
    for (int k = 0; k <= 3; ++k) {
        const ScreenRect face = countButton(k);
        platform::fillBar(face.x1, face.y1, face.x2, face.y2);
    }

    std::int16_t countChoice = 0;
    std::int16_t cursor = 1;
    playerCount = 2;
    // Emptied first, so that applyCountChoice finds no names from an earlier game to paint onto
    // the fresh frame.
    for (PlayerName& name : names) name.clear();
    applyCountChoice(countChoice, names, cursor);
    platform::setDrawColour(Black);
    constexpr const char* CountLabels[4] = {"2", "3", "4", "6"};
    for (int k = 0; k <= 3; ++k) platform::drawText(221 + 60 * k, 202, CountLabels[k]);
    platform::mouseShow();

    // Without a mouse, Enter stands for "OK", in the choice and in the summary.
    const DialogKeysScope keys({OkButton, std::nullopt});
    sayDialog({text(Text::SetupTitle)}, DialogButtons::Ok);
    bool done = false;
    {
        const platform::KeyReadingScope typing(platform::KeyReading::Text);
        while (!done) {
            keyboardStep(countChoice, playerCount, names, cursor);
            done = mouseStep(countChoice, playerCount, names, cursor);
        }
    }

    platform::mouseHide();
    // Branches are dealt out only now, when the count can no longer change.
    assignBranches(playerCount, owners, flags, rules);
    showPlayerSummary(owners, names, rules);
}

void showPlayerSummary(const BranchOwners& owners, const PlayerNames& names, const RuleSet& rules) {
    // The summary sets up its own keys because it is also shown without the setup before it.
    const DialogKeysScope keys({OkButton, std::nullopt});
    drawSetupFrame();
    drawSummary(owners, names, rules);
    platform::mouseShow();
    waitForOkClick();
    platform::mouseHide();
}
