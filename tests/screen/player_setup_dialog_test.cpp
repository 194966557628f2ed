// The player setup dialog driven by scripted mouse and keys: counts, names, cursor, summary.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/player_setup_dialog.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// Drives the player setup dialog with written mouse and key scripts, then compares its outputs and
// final picture. runSetup hands the dialog references into a SetupRun, so names, owners and count
// can be inspected even when the script ends while the dialog is still open; the returned flag
// tells the two cases apart. A full pass has two stages: counts and names are chosen first, then
// OK brings up a summary that a second OK press closes. The tests at the end call the count and
// cursor routines directly.
constexpr int BodyRight = 444;  // last cyan column of the dialog body

// Marker values such as playerCount -5 and levelAfter 99 match no expected result, so a field that
// was not written stands out. levelAfter and penAfter are set only once the dialog has returned.
struct SetupRun {
    int status = -1;
    bool returned = false;
    BranchOwners owners{};
    std::int16_t playerCount = -5;
    ActiveFlags flags{};
    PlayerNames names{};
    int levelAfter = 99;
    int penAfter = -1;
};

// As the loader calls it: cursor hidden, names still holding what the outer loop put there.
SetupRun runSetup(const std::string& script) {
    SetupRun r;
    // Names and owners start with junk, so a test for empty names or for an owner of -1 proves
    // that the dialog wrote them.
    for (PlayerName& n : r.names) n = PlayerName("??");
    for (std::int16_t& o : r.owners) o = 99;
    r.status = onScreen(script, [&] {
        playerSetupDialog(r.owners, r.playerCount, r.flags, r.names);
        // Reached only if the dialog returns; a script that runs out inside it ends the run with
        // returned still false.
        r.returned = true;
        r.levelAfter = headless::cursorLevel();
        r.penAfter = platform::currentDrawColour();
    });
    return r;
}

int lineY(int line) { return 210 + 10 * line; }
// k is the button's position, not the player count: 0 to 3 stand for 2, 3, 4 and 6 players. The
// click lands mid-button, for k = 1 at column 285 within 270 to 300.
std::string countClick(int k) { return "click " + std::to_string(225 + 60 * k) + " 205\n"; }
const std::string OkClick = "click 315 347\n";

// Colour of the label of a name line (cyan when nothing is drawn there).
int labelColour(int line) {
    std::set<int> colours = coloursIn(textArea(190, lineY(line), 10));
    colours.erase(Cyan);
    // With the background removed, one remaining colour is the label's; an empty line or a mix of
    // colours gives -1.
    return colours.size() == 1 ? *colours.begin() : -1;
}

std::array<int, 6> labelColours() {
    std::array<int, 6> out{};
    for (int line = 1; line <= 6; ++line) out[static_cast<std::size_t>(line - 1)] = labelColour(line);
    return out;
}

bool choosing() {
    // The count labels are drawn only while the count is being chosen.
    return grab(textArea(221, 202, 1)) == textPicture(221, 202, "2", Black, LightGrey);
}

TEST(PlayerSetup, OpensWithTwoPlayersEmptyNamesAndTheCursorShown) {
    SetupRun r = runSetup("wait 20\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.returned);
    EXPECT_EQ(shownCursorLevel(), 0) << "shown while the players choose";
    const Pixels title = textBox(190, 165, 14);
    const std::array<int, 6> labels = labelColours();
    const std::array<Pixels, 4> countLabels{textBox(221, 202, 1), textBox(281, 202, 1), textBox(341, 202, 1),
                                            textBox(401, 202, 1)};
    for (int x = 180; x <= 450; ++x)
        for (int y = 175; y <= 180; ++y) ASSERT_EQ(px(x, y), halftoneBlue(x, y)) << x << "," << y;
    for (int k = 0; k <= 3; ++k) {
        const int left = 210 + 60 * k, right = 240 + 60 * k;
        // A pressed button has black top and left edges, a raised one white; the bottom and right
        // edges are black in both looks. Button 0 starts pressed because the opening count is 2.
        const int raised = k == 0 ? Black : White;
        EXPECT_EQ(px(left + 5, 200), raised) << k;
        EXPECT_EQ(px(left, 205), raised) << k;
        EXPECT_EQ(px(left + 5, 210), Black) << k;
        EXPECT_EQ(px(right, 205), Black) << k;
        EXPECT_EQ(px(left + 5, 205), LightGrey) << k;
        EXPECT_EQ(px(left - 1, 205), Cyan) << k;
        EXPECT_EQ(px(left + 5, 211), Cyan) << k;
    }
    EXPECT_EQ(px(315, 347), LightGrey) << "the OK button";
    EXPECT_EQ(coloursIn({300, 220, BodyRight, 277}), std::set<int>{Cyan}) << "no name written";
    for (const PlayerName& n : r.names) EXPECT_TRUE(n.empty());
    EXPECT_EQ(r.playerCount, 2);

    EXPECT_EQ(title, textPicture(190, 165, "Les joueurs : ", White, Cyan));
    // Red marks the cursor's line, white the other lines within the count and black the lines
    // beyond it.
    EXPECT_EQ(labels, (std::array<int, 6>{Red, White, Black, Black, Black, Black}));
    const char* digits[4] = {"2", "3", "4", "6"};
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(countLabels[static_cast<std::size_t>(k)], textPicture(221 + 60 * k, 202, digits[k], Black, LightGrey));
}

TEST(PlayerSetup, LabelsAreWrittenInTheFontAsTheGameWritesThem) {
    runSetup("key down\n");
    const Pixels line1 = textBox(190, 220, 10);
    const Pixels line2 = textBox(190, 230, 10);
    const Pixels line3 = textBox(190, 240, 10);
    EXPECT_EQ(line1, textPicture(190, 220, "Joueur 1 :", White, Cyan));
    EXPECT_EQ(line2, textPicture(190, 230, "Joueur 2 :", Red, Cyan));
    EXPECT_EQ(line3, textPicture(190, 240, "Joueur 3 :", Black, Cyan));
}

struct CountCase {
    int button;
    std::int16_t players;
    std::array<int, 6> labels;
};

class CountChoice : public testing::TestWithParam<CountCase> {};

TEST_P(CountChoice, PressesItsButtonAndLightsItsLines) {
    const CountCase c = GetParam();
    SetupRun r = runSetup(countClick(c.button));
    EXPECT_EQ(r.playerCount, c.players);
    EXPECT_EQ(labelColours(), c.labels);
    for (int k = 0; k <= 3; ++k) {
        const int left = 210 + 60 * k;
        const int expected = k == c.button ? Black : White;
        EXPECT_EQ(px(left + 5, 200), expected) << k;
        EXPECT_EQ(px(left, 205), expected) << k;
        EXPECT_EQ(px(left + 5, 210), Black) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CountChoice,
    testing::Values(CountCase{1, 3, {Red, White, White, Black, Black, Black}},
                    CountCase{2, 4, {Red, White, White, White, Black, Black}},
                    CountCase{3, 6, {Red, White, White, White, White, White}}));

TEST(PlayerSetup, ChangingTheCountEmptiesEveryNameAndPutsTheCursorOnLineOne) {
    SetupRun r = runSetup(countClick(3) + "type Al\nkey down\ntype Bo\nkey down\ntype Cy\n" + countClick(2));
    EXPECT_EQ(r.playerCount, 4);
    for (const PlayerName& n : r.names) EXPECT_TRUE(n.empty()) << n.str();
    EXPECT_EQ(labelColours(), (std::array<int, 6>{Red, White, White, White, Black, Black}));
    EXPECT_EQ(coloursIn({300, 220, BodyRight, 277}), std::set<int>{Cyan}) << "the old names are wiped";
    SetupRun back = runSetup(countClick(2) + "key down\nkey down\ntype Q\n" + countClick(0) + "type Z\n");
    EXPECT_EQ(back.playerCount, 2);
    EXPECT_EQ(back.names[1].str(), "Z");
    EXPECT_TRUE(back.names[3].empty());
    EXPECT_EQ(labelColours(), (std::array<int, 6>{Red, White, Black, Black, Black, Black}));
}

struct CursorCase {
    const char* what;
    std::string script;
    int line;
};

class NameCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(NameCursor, ArrowsMoveWithinTheCountOnly) {
    const CursorCase c = GetParam();
    // The X typed last lands where the cursor is, so the names tell the final line as well as the
    // red label does.
    SetupRun r = runSetup(c.script + "type X\n");
    for (int line = 1; line <= 6; ++line) {
        EXPECT_EQ(r.names[line].str(), line == c.line ? "X" : "") << line;
        EXPECT_EQ(labelColour(line) == Red, line == c.line) << line;
    }
    EXPECT_EQ(textBox(300, lineY(c.line), 1), textPicture(300, lineY(c.line), "X", Red, Cyan));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NameCursor,
    testing::Values(CursorCase{"down_stops_at_three", countClick(1) + "key down\nkey down\nkey down\nkey down\n", 3},
                    CursorCase{"up_stops_at_one", countClick(1) + "key down\nkey down\nkey up\nkey up\nkey up\n", 1},
                    CursorCase{"two_players", "key down\nkey down\nkey down\n", 2},
                    CursorCase{"six_players", countClick(3) + "key down\nkey down\nkey down\nkey down\nkey down\n"
                                                              "key down\nkey down\nkey up\n", 5},
                    CursorCase{"other_extended_keys_do_nothing",
                               "key down\nkey left\nkey right\nkey f1\nkey f10\nkey home\nkey end\nkey pgdn\n"
                               "key del\n", 2}),
    [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.what); });

TEST(PlayerSetup, TheLineLeftBehindTurnsWhiteWithItsName) {
    runSetup("type Anne\nkey down\n");
    const Pixels name1 = textBox(300, 220, 4);
    const Pixels label1 = textBox(190, 220, 10);
    EXPECT_EQ(name1, textPicture(300, 220, "Anne", White, Cyan));
    EXPECT_EQ(label1, textPicture(190, 220, "Joueur 1 :", White, Cyan));
}

struct TypingCase {
    const char* what;
    std::string script;
    std::string name;
};

class NameTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(NameTyping, KeysEditTheCursorsNameAndItIsRedrawnInRed) {
    const TypingCase c = GetParam();
    SetupRun r = runSetup(c.script);
    EXPECT_FALSE(r.returned);
    EXPECT_EQ(r.names[1].str(), c.name);
    EXPECT_TRUE(r.names[2].empty());
    // First column after the name. Two letters give 316; twenty give 460, past the dialog body, so
    // the blank space is not examined for full names.
    const int end = 300 + 8 * static_cast<int>(c.name.size());
    if (end <= BodyRight) {
        EXPECT_EQ(coloursIn({end, 220, BodyRight, 227}), std::set<int>{Cyan});
    }
    const Pixels shownName = textBox(300, 220, c.name.size(), BodyRight);
    // Both pictures are cut at the same column, or their sizes would differ for names longer than
    // 18 characters.
    EXPECT_EQ(shownName, textPicture(300, 220, c.name, Red, Cyan, BodyRight));
}

// A name holds at most 20 characters and the 21st is dropped, so one backspace after it removes t
// and leaves room for Z. The two UTF-8 bytes of the accented letter arrive as the single byte
// 0x82. The zero byte needs the counted string constructor, because a plain literal would be read
// as empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, NameTyping,
    testing::Values(TypingCase{"letters", "type Al\n", "Al"},
                    TypingCase{"backspace_drops_the_last", "type Ali\nkey bksp\n", "Al"},
                    TypingCase{"backspace_on_empty", "key bksp\nkey bksp\ntype ab\n", "ab"},
                    TypingCase{"carriage_return_is_part_of_the_name", "type Al\nkey enter\n", "Al\r"},
                    TypingCase{"escape_and_tab_too", "key esc\nkey tab\n", "\x1b\t"},
                    TypingCase{"accented_letters_unchanged", "type Zo\xC3\xA9\n", "Zo\x82"},
                    TypingCase{"a_lone_zero_byte", "key 0\n", std::string(1, '\0')},
                    TypingCase{"twenty_first_character_dropped", "type abcdefghijklmnopqrstu\n",
                               "abcdefghijklmnopqrst"},
                    TypingCase{"backspace_after_a_full_name", "type abcdefghijklmnopqrstu\nkey bksp\ntype Z\n",
                               "abcdefghijklmnopqrsZ"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.what); });

TEST(PlayerSetup, HoldingACountButtonDoesNotEmptyTheNamesAgain) {
    // The press chooses four players and stays down while Zoe is typed. The later click hits the
    // same button again and Zoe survives it, so choosing the count already set does not clear the
    // names either.
    SetupRun r = runSetup("move 345 205\ndown\nwait 40\ntype Zoe\nwait 40\nup\n" + countClick(2) + "key down\ntype Yan\n");
    EXPECT_EQ(r.playerCount, 4);
    EXPECT_EQ(r.names[1].str(), "Zoe");
    EXPECT_EQ(r.names[2].str(), "Yan");
}

// buttons is a bit mask: 1 is left, 2 right, 3 both and 4 middle. Any mask here other than 1 must
// be ignored even on target.
struct MissCase {
    const char* what;
    int x;
    int y;
    int buttons;
};

class MissedClick : public testing::TestWithParam<MissCase> {};

TEST_P(MissedClick, ChangesNothing) {
    const MissCase c = GetParam();
    SetupRun r = runSetup("type Al\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                          std::to_string(c.buttons) + "\n");
    EXPECT_FALSE(r.returned);
    EXPECT_EQ(r.playerCount, 2);
    EXPECT_EQ(r.names[1].str(), "Al");
    EXPECT_TRUE(choosing());
    EXPECT_EQ(labelColours(), (std::array<int, 6>{Red, White, Black, Black, Black, Black}));
}

// Except for the gap between buttons and the name line, the position cases lie one pixel outside a
// target, such as row 211 under a button that ends at 210. The remaining cases hit a target and
// differ only in their mask.
INSTANTIATE_TEST_SUITE_P(
    Positions, MissedClick,
    testing::Values(MissCase{"row_under_a_count_button", 285, 211, 1}, MissCase{"row_above", 285, 199, 1},
                    MissCase{"left_of_the_first", 209, 205, 1}, MissCase{"between_buttons", 255, 205, 1},
                    MissCase{"right_of_the_last", 421, 205, 1}, MissCase{"name_line", 320, 230, 1},
                    MissCase{"left_of_ok", 289, 347, 1}, MissCase{"right_of_ok", 341, 347, 1},
                    MissCase{"above_ok", 315, 339, 1}, MissCase{"below_ok", 315, 356, 1},
                    MissCase{"right_button_on_a_count", 285, 205, 2}, MissCase{"both_buttons_on_a_count", 285, 205, 3},
                    MissCase{"right_button_on_ok", 315, 347, 2}, MissCase{"both_buttons_on_ok", 315, 347, 3},
                    MissCase{"middle_button_on_ok", 315, 347, 4}),
    [](const testing::TestParamInfo<MissCase>& info) { return std::string(info.param.what); });

// Builds the text expected for one branch. Owner -1 means inactive, and that word follows the
// number without a space. In the other form the space after \x82 also ends the hex escape.
std::string summaryLine(int branch, const BranchOwners& owners, const PlayerNames& names) {
    std::string line = "Branche " + std::to_string(branch);
    if (owners[branch] == -1) return line + "inactive";
    return line + " affect\x82 \x85 " + names[owners[branch]].str();
}

const std::string FourPlayers = countClick(2) + "type Anne\nkey down\ntype Bob\nkey down\nkey down\ntype Dee\n";

TEST(PlayerSummary, FourPlayersLeaveBranchesTwoAndFiveInactive) {
    SetupRun r = runSetup(FourPlayers + OkClick);
    EXPECT_FALSE(r.returned) << "the summary waits for its own click";
    EXPECT_EQ(shownCursorLevel(), 0);
    const std::string expected[6] = {"Branche 1 affect\x82 \x85 Anne", "Branche 2inactive",
                                     "Branche 3 affect\x82 \x85 Bob",  "Branche 4 affect\x82 \x85 ",
                                     "Branche 5inactive",             "Branche 6 affect\x82 \x85 Dee"};
    std::array<Pixels, 6> lines;
    for (int b = 1; b <= 6; ++b)
        lines[static_cast<std::size_t>(b - 1)] = textBox(195, 200 + 15 * b, expected[b - 1].size(), BodyRight);
    EXPECT_EQ(coloursIn({190, 200, BodyRight, 214}), std::set<int>{Cyan}) << "count buttons gone";
    EXPECT_FALSE(choosing());
    // Owners are listed from branch 1: four players take branches 1, 3, 4 and 6, and -1 marks the
    // two left over.
    EXPECT_EQ(r.owners, (BranchOwners{{1, -1, 2, 3, -1, 4}}));
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(lines[static_cast<std::size_t>(b - 1)],
                  textPicture(195, 200 + 15 * b, expected[b - 1], White, Cyan, BodyRight))
            << expected[b - 1];
}

TEST(PlayerSummary, KeepsTheTitleAndTheBand) {
    runSetup(OkClick);
    const Pixels title = textBox(190, 165, 14);
    for (int x = 180; x <= 450; ++x)
        for (int y = 175; y <= 180; ++y) ASSERT_EQ(px(x, y), halftoneBlue(x, y)) << x << "," << y;
    EXPECT_EQ(title, textPicture(190, 165, "Les joueurs : ", White, Cyan));
}

TEST(PlayerSummary, AClickStillHeldOnOkDoesNotCloseIt) {
    SetupRun r = runSetup(FourPlayers + "move 315 347\ndown\nwait 3000\nup\nwait 100\n");
    EXPECT_FALSE(r.returned);
    EXPECT_EQ(r.owners[2], -1) << "the summary is up";
}

TEST(PlayerSummary, ASecondClickClosesItWithTheCursorHiddenAndTheWhitePen) {
    // The held press only opens the summary; after its release a new press closes it. The wait of
    // 500 leaves the dialog time to return before the script runs out.
    SetupRun r = runSetup(FourPlayers + "move 315 347\ndown\nwait 3000\nup\nwait 100\n" + OkClick + "wait 500\n");
    ASSERT_TRUE(r.returned);
    // The cursor was at level 0 while the dialog was open and must come back at -1, the hidden
    // level it had before the call.
    EXPECT_EQ(r.levelAfter, -1);
    EXPECT_EQ(r.penAfter, White);
    EXPECT_EQ(r.playerCount, 4);
    EXPECT_EQ(r.names[1].str(), "Anne");
    EXPECT_EQ(r.names[2].str(), "Bob");
    EXPECT_TRUE(r.names[3].empty());
    EXPECT_EQ(r.names[4].str(), "Dee");
    EXPECT_TRUE(r.names[5].empty()) << "names beyond the count come back empty";
    EXPECT_TRUE(r.names[6].empty());
    EXPECT_EQ(r.flags, (ActiveFlags{{1, 1, 1, 1, 0, 0}}));
    EXPECT_EQ(textBox(195, 230, 17), textPicture(195, 230, "Branche 2inactive", White, Cyan)) << "still on screen";
}

TEST(PlayerSummary, ClicksBesideOkOrWithOtherButtonsDoNotCloseIt) {
    SetupRun r = runSetup(OkClick + "click 341 347\nclick 315 339\nclick 315 347 2\nclick 315 347 3\n");
    EXPECT_FALSE(r.returned);
    // Pixel (341, 347) lies just right of OK and (340, 355) is its bottom right corner, so the
    // second of these clicks is the one that closes the summary.
    SetupRun closed = runSetup(OkClick + "click 341 347\nclick 340 355\n");
    EXPECT_TRUE(closed.returned);
}

struct SummaryCase {
    int button;
    std::int16_t players;
    BranchOwners owners;
};

class SummaryCounts : public testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryCounts, EveryBranchHasAnOwner) {
    const SummaryCase c = GetParam();
    std::string script = countClick(c.button);
    // The step down after the last name has no line to go to and leaves the cursor there.
    for (int p = 1; p <= c.players; ++p) script += "type P" + std::to_string(p) + "\nkey down\n";
    SetupRun r = runSetup(script + OkClick + OkClick);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.playerCount, c.players);
    EXPECT_EQ(r.owners, c.owners);
    for (int b = 1; b <= 6; ++b) {
        const std::string line = summaryLine(b, c.owners, r.names);
        EXPECT_EQ(textBox(195, 200 + 15 * b, line.size()), textPicture(195, 200 + 15 * b, line, White, Cyan)) << line;
    }
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(r.flags[p], p <= c.players ? 1 : 0);
}

// Six branches split evenly: three each for two players, two each for three, one each for six.
// Four does not divide six, and that count has its own test above.
INSTANTIATE_TEST_SUITE_P(Counts, SummaryCounts,
                         testing::Values(SummaryCase{0, 2, {{1, 1, 1, 2, 2, 2}}}, SummaryCase{1, 3, {{1, 1, 2, 2, 3, 3}}},
                                         SummaryCase{3, 6, {{1, 2, 3, 4, 5, 6}}}));

TEST(PlayerSetup, EveryOpeningStartsAfresh) {
    SetupRun again;
    // One script serves both openings: the first ends with the second OK click, the last count
    // click belongs to the second, and the script runs out inside it.
    again.status = onScreen(countClick(3) + "type Al\n" + OkClick + OkClick + countClick(1) + "wait 5\n", [&] {
        playerSetupDialog(again.owners, again.playerCount, again.flags, again.names);
        // Waiting for the release lets the second opening start with no button held from the click
        // that closed the first.
        while (platform::mouseRead().buttons != 0) {
        }
        playerSetupDialog(again.owners, again.playerCount, again.flags, again.names);
        again.returned = true;
    });
    EXPECT_FALSE(again.returned);
    EXPECT_EQ(again.playerCount, 3);
    EXPECT_TRUE(again.names[1].empty());
    EXPECT_EQ(labelColours(), (std::array<int, 6>{Red, White, White, Black, Black, Black}));
}

TEST(CountChoiceRoutine, EmptiesNamesResetsTheCursorAndKeepsTheCursorLevel) {
    PlayerNames names{};
    for (PlayerName& n : names) n = PlayerName("Nom");
    std::int16_t cursor = 4;
    int levelAfter = 99;
    onScreen([&] {
        drawDialogFrame();
        // Hiding once more takes the level from -1 to -2. The routine must hand it back at -2, so
        // any hides and shows of its own have to balance.
        platform::mouseHide();
        applyCountChoice(1, names, cursor);
        levelAfter = headless::cursorLevel();
    });
    EXPECT_EQ(cursor, 1);
    for (const PlayerName& n : names) EXPECT_TRUE(n.empty());
    EXPECT_EQ(levelAfter, -2);
    EXPECT_EQ(labelColours(), (std::array<int, 6>{Red, White, White, Black, Black, Black}));
}

TEST(NameCursorRoutine, MovesOneLineEachWayAndKeepsTheCursorLevel) {
    PlayerNames names{};
    names[2] = PlayerName("Bea");
    names[3] = PlayerName("Cid");
    std::int16_t cursor = 2;
    int levelAfter = 99;
    onScreen([&] {
        drawDialogFrame();
        // false steps down and true steps up. The line left is redrawn in white and the line
        // reached in red, as the name boxes below show.
        moveNameCursor(false, cursor, names);
        levelAfter = headless::cursorLevel();
    });
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(levelAfter, -1);
    EXPECT_EQ(textBox(300, 230, 3), textPicture(300, 230, "Bea", White, Cyan));
    EXPECT_EQ(textBox(300, 240, 3), textPicture(300, 240, "Cid", Red, Cyan));
    onScreen([&] {
        drawDialogFrame();
        moveNameCursor(true, cursor, names);
    });
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(labelColour(2), Red);
    EXPECT_EQ(labelColour(3), White);
}

}  // namespace
