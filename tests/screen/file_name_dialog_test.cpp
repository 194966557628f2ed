// The file-name dialog driven by scripted keys and clicks, in temporary directories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/file_name_dialog.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// The middle of the OK face, 230..300 by 340..355. The line break at the end lets further script
// lines be joined on.
const std::string Ok = "click 265 347\n";
// A click at the very start of a run is a button already held when the dialog opens.
const std::string Later = "wait 20\n";
// The middle of the Annuler face, 330..400 by 340..355.
const std::string Cancel = "click 365 347\n";
// The accented letters are single bytes of the DOS code page, so size() counts characters on the
// screen: 15 here, each 8 pixels wide.
const std::string Reserved = "Fichier r\x82serv\x82";
const std::string Missing = "Ce fichier n existe pas";

// The starting values are ones a finished dialog should not leave by chance: true for cancelled,
// an old name, and 99 for the cursor level. A test that finds something else knows the dialog
// wrote it.
struct FileRun {
    int status = -1;
    bool returned = false;
    bool cancelled = true;
    FileName name = "OLD";
    int levelAfter = 99;
};

// As the callers call it: the cursor hidden (the main menu shows it again only afterwards).
FileRun runDialog(const std::string& script, bool loadMode) {
    FileRun r;
    // When the script runs out while the dialog is still open, the lines after fileNameDialog are
    // not reached: returned stays false and levelAfter stays 99. The name and the cancelled flag
    // are passed straight to the dialog, so what it had written by then can still be read.
    r.status = onScreen(script, [&] {
        fileNameDialog(r.name, loadMode, r.cancelled);
        r.returned = true;
        r.levelAfter = headless::cursorLevel();
    });
    return r;
}

enum class Message { None, Reserved, Missing };

// Reads the message row of the screen as the last run left it, and tells the texts apart by
// comparing pictures. It has to be called before another run draws over that row.
Message messageShown() {
    // The area is measured by the longer text, 23 characters or x 190..373, so cyan throughout
    // means that neither message is there.
    if (coloursIn(textArea(190, 330, Missing.size())) == std::set<int>{Cyan}) return Message::None;
    const Pixels shown = textBox(190, 330, Missing.size());
    if (shown == textPicture(190, 330, Missing, White, Cyan)) return Message::Missing;
    const Pixels reserved = textBox(190, 330, Reserved.size());
    // The reserved text ends at 190 + 8 * 15 - 1 = 309. The columns 310..373 must be cyan again,
    // otherwise the tail of the longer message, drawn there earlier, would pass unnoticed.
    const bool restClear = coloursIn({190 + 8 * int(Reserved.size()), 330, 373, 337}) == std::set<int>{Cyan};
    if (restClear && reserved == textPicture(190, 330, Reserved, White, Cyan)) return Message::Reserved;
    // A value outside the enumeration, equal to no expected message, so a garbled or half-erased
    // text fails the comparison instead of passing for None.
    return static_cast<Message>(-1);
}

// One script and the state it must end in. returned false means the dialog is still open when the
// script ends, either because the name was refused or because no click counted. name is what the
// caller's variable then holds, after cancelling too.
struct Outcome {
    const char* what;
    bool loadMode;
    std::vector<std::string> files;
    std::vector<std::string> directories;
    std::string script;
    bool returned;
    bool cancelled;
    std::string name;
    Message message;
};

class FileNameOutcome : public testing::TestWithParam<Outcome> {};

TEST_P(FileNameOutcome, AcceptsCancelsOrRefusesAsTheNameDeserves) {
    const Outcome c = GetParam();
    // Declared before the run and alive until the end of the test, since the dialog looks names up
    // in the directory that is current while it runs.
    CurrentDirectory dir;
    // Directories come first: a file such as SUB/GAME.IND needs SUB to be there.
    for (const std::string& d : c.directories) dir.makeDirectory(d);
    for (const std::string& f : c.files) dir.makeFile(f);
    const FileRun r = runDialog(c.script, c.loadMode);
    EXPECT_EQ(r.returned, c.returned);
    if (c.returned) {
        EXPECT_EQ(r.cancelled, c.cancelled);
        EXPECT_EQ(r.levelAfter, 0) << "the cursor is left shown";
    } else {
        // FileRun starts with cancelled true, so false here shows that the dialog cleared the flag
        // without waiting to be closed.
        EXPECT_FALSE(r.cancelled);
        // levelAfter was not filled in by a run that did not return, so the cursor is read in
        // another way.
        EXPECT_EQ(shownCursorLevel(), 0);
    }
    EXPECT_EQ(r.name.str(), c.name);
    EXPECT_EQ(messageShown(), c.message);
    // Only a refusal wipes the name. A dialog left open without a message, as after a right click,
    // still shows what was typed. The area checked, x 186..444, is the whole width between the two
    // side borders.
    if (!c.returned && c.message != Message::None) {
        EXPECT_EQ(coloursIn({186, 200, 444, 207}), std::set<int>{Cyan}) << "the refused name is wiped";
    }
}

// One character more than a name holds; the case that types it expects 255 capitals.
const std::string Long256(256, 'b');

// A button held down must be let go before a click counts, and the held cases would show it if
// that failed. After a refusal the name is wiped, and OK on a wiped name means A. In save mode a
// second click would therefore close the dialog with A; in load mode the file A is put there so
// that it would close too. The reserved name is compared whole, after capitals are made: a
// directory in front or a blank behind makes it another name. A message outlives the refusal, so a
// good name accepted later still ends with the old message on the screen.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameOutcome,
    testing::Values(
        Outcome{"reserved_in_load_mode", true, {}, {}, "type trizel2.ind\n" + Ok, false, false, "", Message::Reserved},
        Outcome{"reserved_in_any_case_in_save_mode", false, {}, {}, "type TriZel2.InD\n" + Ok, false, false, "",
                Message::Reserved},
        Outcome{"reserved_even_when_it_exists", true, {"TRIZEL2.IND"}, {}, "type trizel2.ind\n" + Ok, false, false, "",
                Message::Reserved},
        Outcome{"with_a_directory_in_front_not_reserved", false, {}, {}, "type sub/trizel2.ind\n" + Ok, true, false,
                "SUB/TRIZEL2.IND", Message::None},
        Outcome{"with_a_blank_after_not_reserved", false, {}, {}, "type trizel2.ind \n" + Ok, true, false,
                "TRIZEL2.IND ", Message::None},
        Outcome{"missing_in_load_mode", true, {}, {}, "type nope.ind\n" + Ok, false, false, "", Message::Missing},
        Outcome{"missing_is_fine_for_saving", false, {}, {}, "type nope.ind\n" + Ok, true, false, "NOPE.IND",
                Message::None},
        Outcome{"existing_loads", true, {"GAME.IND"}, {}, "type game.ind\n" + Ok, true, false, "GAME.IND",
                Message::None},
        Outcome{"existing_is_replaced_when_saving", false, {"GAME.IND"}, {}, "type game.ind\n" + Ok, true, false,
                "GAME.IND", Message::None},
        Outcome{"a_directory_is_no_game_file", true, {}, {"GAME.IND"}, "type game.ind\n" + Ok, false, false, "",
                Message::Missing},
        Outcome{"only_the_name_as_typed_counts", true, {"game.ind"}, {}, "type game.ind\n" + Ok, false, false, "",
                Message::Missing},
        Outcome{"in_a_subdirectory", true, {"SUB/GAME.IND"}, {"SUB"}, "type sub/game.ind\n" + Ok, true, false,
                "SUB/GAME.IND", Message::None},
        Outcome{"nothing_typed_saves_as_A", false, {}, {}, Later + Ok, true, false, "A", Message::None},
        Outcome{"nothing_typed_loads_A", true, {"A"}, {}, Later + Ok, true, false, "A", Message::None},
        Outcome{"nothing_typed_and_no_A", true, {}, {}, Later + Ok, false, false, "", Message::Missing},
        Outcome{"cancel_with_a_reserved_name", true, {}, {}, "type trizel2.ind\n" + Cancel, true, true, "TRIZEL2.IND",
                Message::None},
        Outcome{"cancel_with_a_missing_name", true, {}, {}, "type nope\n" + Cancel, true, true, "NOPE", Message::None},
        Outcome{"cancel_with_nothing_typed", false, {}, {}, Later + Cancel, true, true, "A", Message::None},
        Outcome{"cancel_corners", false, {}, {}, "type x\nclick 330 340\n", true, true, "X", Message::None},
        Outcome{"ok_far_corner", false, {}, {}, "type x\nclick 300 355\n", true, false, "X", Message::None},
        Outcome{"ok_near_corner", false, {}, {}, "type x\nclick 230 340\n", true, false, "X", Message::None},
        Outcome{"cancel_far_corner", false, {}, {}, "type x\nclick 400 355\n", true, true, "X", Message::None},
        Outcome{"enter_escape_and_tab_are_typed", false, {}, {}, "type x\nkey enter\nkey esc\nkey tab\n" + Ok, true,
                false, "X\r\x1b\t", Message::None},
        Outcome{"only_a_to_z_change", false, {}, {}, "type az{~\xC3\xA9\xC3\xA0" "09\n" + Ok, true, false,
                "AZ{~\x82\x85" "09", Message::None},
        Outcome{"backspace_on_empty_and_after_letters", false, {}, {}, "key bksp\ntype qr\nkey bksp\n" + Ok, true,
                false, "Q", Message::None},
        Outcome{"an_extended_key_adds_nothing", false, {}, {}, "type ab\nkey f1\ntype c\n" + Ok, true, false, "ABC",
                Message::None},
        Outcome{"an_extended_key_leaves_the_name_to_load", true, {"AB"}, {}, "type ab\nkey down\n" + Ok, true, false,
                "AB", Message::None},
        Outcome{"keys_queued_during_play_come_first", false, {}, {},
                "key down\ntype x\nkey f10\ntype game.ind\n" + Ok, true, false, "XGAME.IND", Message::None},
        Outcome{"a_lone_zero_byte_adds_nothing", false, {}, {}, "type ab\nkey 0\nwait 5\ntype c\n" + Ok, true, false,
                "ABC", Message::None},
        Outcome{"only_extended_keys_save_as_A", false, {}, {}, "key up\nkey del\n" + Ok, true, false, "A",
                Message::None},
        Outcome{"at_most_255_characters", false, {}, {}, "type " + Long256 + "\n" + Ok, true, false,
                std::string(255, 'B'), Message::None},
        Outcome{"both_buttons_are_no_click", false, {}, {}, "type g\nclick 265 347 3\n", false, false, "G",
                Message::None},
        Outcome{"right_button_is_no_click", false, {}, {}, "type g\nclick 365 347 2\n", false, false, "G",
                Message::None},
        Outcome{"held_on_ok_at_the_start", false, {}, {}, "move 265 347\ndown\nwait 300\nup\nwait 20\n", false, false,
                "", Message::None},
        Outcome{"held_at_the_start_then_cancelled", false, {}, {}, "move 265 347\ndown\nwait 300\nup\nwait 5\n" + Cancel,
                true, true, "A", Message::None},
        Outcome{"typing_goes_on_while_held", false, {}, {}, "move 265 347\ndown\ntype ab\nup\nwait 5\n" + Ok, true, false,
                "AB", Message::None},
        Outcome{"held_on_ok_after_a_refusal", false, {}, {},
                "type trizel2.ind\nmove 265 347\ndown\nwait 500\nup\nwait 20\n", false, false, "", Message::Reserved},
        Outcome{"missing_then_held_in_load_mode", true, {"A"}, {},
                "type nope\nmove 265 347\ndown\nwait 500\nup\nwait 20\n", false, false, "", Message::Missing},
        Outcome{"the_message_stays_until_closing", false, {}, {},
                "type trizel2.ind\n" + Ok + "type good.ind\n" + Ok, true, false, "GOOD.IND", Message::Reserved},
        Outcome{"missing_replaces_reserved", true, {}, {}, "type trizel2.ind\n" + Ok + "type nope\n" + Ok, false,
                false, "", Message::Missing},
        Outcome{"reserved_replaces_missing", true, {}, {}, "type nope\n" + Ok + "type trizel2.ind\n" + Ok, false,
                false, "", Message::Reserved},
        Outcome{"after_a_refusal_a_good_name_loads", true, {"GOOD"}, {}, "type nope\n" + Ok + "type good\n" + Ok,
                true, false, "GOOD", Message::Missing}),
    [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.what); });

// buttons is a set of bits: 1 for the left, 2 for the right, 4 for the middle. The positions lie
// one pixel outside a face, such as 301 beside the OK that ends at 300; the last two cases stand
// on OK with the wrong button.
struct Miss {
    const char* what;
    int x;
    int y;
    int buttons;
};

class FileNameMiss : public testing::TestWithParam<Miss> {};

// The letter typed first makes a wrong reaction visible: taken as OK the dialog would return, and
// taken as a refusal it would lose the G and show a message.
TEST_P(FileNameMiss, AClickOffTheButtonsDoesNothing) {
    const Miss c = GetParam();
    const FileRun r = runDialog("type g\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                                    std::to_string(c.buttons) + "\n",
                                false);
    EXPECT_FALSE(r.returned);
    EXPECT_EQ(r.name.str(), "G");
    EXPECT_EQ(messageShown(), Message::None);
}

INSTANTIATE_TEST_SUITE_P(Positions, FileNameMiss,
                         testing::Values(Miss{"just_right_of_ok", 301, 347, 1}, Miss{"just_left_of_annuler", 329, 347, 1},
                                         Miss{"left_of_ok", 229, 347, 1}, Miss{"right_of_annuler", 401, 347, 1},
                                         Miss{"above", 265, 339, 1}, Miss{"below", 365, 356, 1},
                                         Miss{"middle_button", 265, 347, 4}, Miss{"right_button_on_ok", 265, 347, 2}),
                         [](const testing::TestParamInfo<Miss>& info) { return std::string(info.param.what); });

TEST(FileNameDialog, DrawsItsTitleBandAndButtons) {
    // The script only waits, so the dialog is still open and its picture complete when the pixels
    // are read.
    runDialog("wait 5\n", false);
    const Pixels title1 = textBox(190, 160, 27);
    const Pixels title2 = textBox(200, 170, 25);
    // The band runs across the full width of the frame, side borders included, and its halftone
    // must join theirs without a break.
    for (int x = 180; x <= 450; ++x)
        for (int y = 180; y <= 185; ++y) ASSERT_EQ(px(x, y), halftoneBlue(x, y)) << x << "," << y;
    // These two points lie one pixel inside the outer corners of the pair of buttons. The next,
    // (315,347), lies in the gap between them, where a single OK would have its middle.
    EXPECT_EQ(px(231, 341), LightGrey);
    EXPECT_EQ(px(399, 354), LightGrey);
    EXPECT_EQ(px(315, 347), Cyan);
    EXPECT_EQ(px(300, 250), Cyan);
    EXPECT_EQ(title1, textPicture(190, 160, "Entrez votre nom de fichier", White, Cyan));
    EXPECT_EQ(title2, textPicture(200, 170, "avec l'extension .IND ...", White, Cyan));
}

// shown serves twice, as the name the dialog holds and as the text on the screen: the capitals are
// in the name itself, not only in its drawing.
struct Echo {
    const char* what;
    std::string script;
    std::string shown;
};

class FileNameEcho : public testing::TestWithParam<Echo> {};

TEST_P(FileNameEcho, TheNameShowsUpperCasedAsItIsTyped) {
    const Echo c = GetParam();
    const FileRun r = runDialog(c.script, true);
    EXPECT_FALSE(r.returned);
    EXPECT_EQ(r.name.str(), c.shown);
    // Everything to the right of the name up to the border must be clear. After "abc" and a
    // backspace the name ends at x 215, so a C left standing at 216..223 would be found here.
    EXPECT_EQ(coloursIn({200 + 8 * int(c.shown.size()), 200, 444, 207}), std::set<int>{Cyan});
    const Pixels echo = textBox(200, 200, c.shown.size());
    EXPECT_EQ(echo, textPicture(200, 200, c.shown, White, Cyan));
}

INSTANTIATE_TEST_SUITE_P(Keys, FileNameEcho,
                         testing::Values(Echo{"capitals_at_once", "type abz{\xC3\xA9\n", "ABZ{\x82"},
                                         Echo{"an_arrow_key_shows_nothing", "type ab\nkey left\n", "AB"},
                                         Echo{"backspace_wipes_the_last", "type abc\nkey bksp\n", "AB"},
                                         Echo{"retyped_after_a_refusal", "type nope\n" + Ok + "type ok\n", "OK"}),
                         [](const testing::TestParamInfo<Echo>& info) { return std::string(info.param.what); });

// A name longer than the frame holds shows its last characters in the frame, those being typed,
// and is still taken whole; nothing is written beyond the frame. Up to 31 characters the name
// shows whole, from (200,200) to at most x 447.
struct LongEcho {
    const char* what;
    bool loadMode;
    std::string script;
    std::string name;
    // The last 31 characters at most. Of 32 typed the first drops out of sight, and of 60 the
    // first 29 do, while name keeps them all.
    std::string shown;
};

class FileNameLongEcho : public testing::TestWithParam<LongEcho> {};

TEST_P(FileNameLongEcho, StaysInTheFrame) {
    const LongEcho c = GetParam();
    // An empty directory, so the long name typed in load mode is sure to be missing and gets
    // refused.
    CurrentDirectory dir;
    const FileRun r = runDialog(c.script, c.loadMode);
    EXPECT_EQ(r.name.str(), c.name);
    // The thirty-first character covers x 440..447 and the right border begins at 445. Both
    // pictures are therefore taken with 444 as their limit, and only the part of that character
    // inside the frame is compared.
    EXPECT_EQ(textBox(200, 200, c.shown.size(), 444), textPicture(200, 200, c.shown, White, Cyan, 444));
    // With 30 characters the clear part begins at 440. With 31 it would begin at 448, past the
    // right end of the area, and there would be nothing to check.
    if (c.shown.size() < 31) {
        EXPECT_EQ(coloursIn({200 + 8 * int(c.shown.size()), 200, 444, 207}), std::set<int>{Cyan});
    }
    // Nothing painted this part of the screen before, so it is black unless the name ran on. Drawn
    // whole, 255 characters from x 200 would cross it to the edge.
    EXPECT_EQ(coloursIn({451, 0, 639, 479}), std::set<int>{Black}) << "the echo runs past the frame";
}

const std::string Alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
// Matches Alphabet place for place, so the same substr bounds give the text to type and the name
// to expect. The digits stay as they are.
const std::string Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// In the_last_of_255, 257 characters are typed: 250 times q, then seven more, of which the final
// "12" no longer fits. The 31 shown are then 26 times Q and VWXYZ. In back_to_whole, 36 characters
// less five backspaces leave 31, the longest name shown from its first letter.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FileNameLongEcho,
    testing::Values(LongEcho{"thirty_one_whole", false, "type " + Alphabet.substr(0, 31) + "\n", Capitals.substr(0, 31),
                             Capitals.substr(0, 31)},
                    LongEcho{"thirty_two_its_tail", false, "type " + Alphabet.substr(0, 32) + "\n", Capitals.substr(0, 32),
                             Capitals.substr(1, 31)},
                    LongEcho{"sixty", false, "type " + Alphabet + Alphabet.substr(0, 24) + "\n",
                             Capitals + Capitals.substr(0, 24), (Capitals + Capitals.substr(0, 24)).substr(29)},
                    LongEcho{"back_to_whole", false, "type " + Alphabet + "\nkey bksp\nkey bksp\nkey bksp\nkey bksp\nkey bksp\n",
                             Capitals.substr(0, 31), Capitals.substr(0, 31)},
                    LongEcho{"the_last_of_255", false, "type " + std::string(250, 'q') + "vwxyz12\n",
                             std::string(250, 'Q') + "VWXYZ", std::string(26, 'Q') + "VWXYZ"},
                    LongEcho{"a_refused_long_name_is_wiped", true, "type " + Alphabet + ".ind\n" + Ok + "type x\n", "X", "X"}),
    [](const testing::TestParamInfo<LongEcho>& info) { return std::string(info.param.what); });

// A name that starts with @ stands for an absolute path into the temporary directory, which is not
// known until the test runs.
struct Lookup {
    const char* what;
    std::string name;
    bool exists;
};

class GameFileLookup : public testing::TestWithParam<Lookup> {};

TEST_P(GameFileLookup, OnlyARegularFileUnderTheNameAsTyped) {
    const Lookup c = GetParam();
    CurrentDirectory dir;
    dir.makeFile("GAME.IND");
    dir.makeFile("AB");
    // Needed by the case whose name starts with a zero byte, which is looked up as A.
    dir.makeFile("A");
    dir.makeDirectory("SAVES");
    dir.makeFile("SAVES/OLD.IND");
    std::string name = c.name;
    // The mark is cut off before joining, so "@SAVES" becomes the full path of SAVES.
    if (name.starts_with("@")) name = (dir.path() / name.substr(1)).string();
    EXPECT_EQ(gameFileExists(FileName(name)), c.exists);
}

// The names holding a zero byte are built with their length, since a string made from the bare
// literal would stop at that byte. What follows it must not count: "NONE", zero, "GAME.IND" is not
// found although GAME.IND exists.
INSTANTIATE_TEST_SUITE_P(Names, GameFileLookup,
                         testing::Values(Lookup{"file", "GAME.IND", true}, Lookup{"other_case", "game.ind", false},
                                         Lookup{"directory", "SAVES", false}, Lookup{"missing", "NONE", false},
                                         Lookup{"in_a_directory", "SAVES/OLD.IND", true},
                                         Lookup{"absolute", "@SAVES/OLD.IND", true},
                                         Lookup{"absolute_directory", "@SAVES", false},
                                         Lookup{"empty", "", false},
                                         Lookup{"zero_byte_ends_the_name", std::string("AB\0;", 4), true},
                                         Lookup{"zero_byte_ends_a_missing_name", std::string("NONE\0GAME.IND", 13), false},
                                         Lookup{"zero_byte_first_is_A", std::string("\0;", 2), true},
                                         Lookup{"trailing_slash", "GAME.IND/", false}),
                         [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.what); });

}  // namespace
