// The game in each of its languages: every screen drawn by the scripted machine keeps each text in
// the box the French one fills, every text of the tables is one the game uses, and the language is
// taken from the command line and the options file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/announcements.h"
#include "control/computer_seat.h"
#include "control/journal_table.h"
#include "control/move_list.h"
#include "control/options_file.h"
#include "platform/code_page_437.h"
#include "platform/headless/headless.h"
#include "platform/speech.h"
#include "platform/surface.h"
#include "platform/utf8.h"
#include "rules/computer_name.h"
#include "scenario.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/room_dialogs.h"
#include "texts/text_table.h"
#include "texts/texts.h"

namespace {

using scenario::GameFile;
using scenario::Picture;

// All four edges belong to the box: strayPixels compares with <= on each side. A row of text is
// therefore eight pixels high, from y to y + 7.
struct Box {
    int x1, y1, x2, y2;
};

// A line of text at (x, y) that may run on to column `right`, the last of the dialog's body.
Box row(int x, int y, int right = 444) { return {x, y, right, y + 7}; }

// The labels stay on the grey faces of the buttons.
std::vector<Box> menuBoxes() {
    std::vector<Box> boxes;
    // Labels stand 15 pixels apart: k = 1 gives pixel rows 8 to 15 and k = 6 gives 83 to 90,
    // between columns 7 and 135.
    for (int k = 1; k <= 6; ++k) boxes.push_back({7, 15 * k - 7, 135, 15 * k});
    return boxes;
}
// Shared by the file dialogs and the room dialogs. The summary screens do not list it, so there
// this area must match the French picture to the pixel.
const Box CancelLabel{331, 341, 399, 354};

// Takes its first list by value, so one base list such as the menu's can be extended for several
// screens without changing.
std::vector<Box> with(std::vector<Box> boxes, std::initializer_list<Box> more) {
    boxes.insert(boxes.end(), more);
    return boxes;
}

// The pixels where two pictures of the same screen differ, outside every box.
std::vector<std::string> strayPixels(const Picture& french, const Picture& other, const std::vector<Box>& boxes) {
    // An empty result means the two pictures agree everywhere outside the boxes. A difference
    // inside a box is allowed, not required, so a caller that wants to know whether anything was
    // translated must ask separately.
    std::vector<std::string> stray;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (french.at(x, y) == other.at(x, y)) continue;
            const bool boxed = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                return b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2;
            });
            // Only the first five pixels are kept, as "x,y" from the top row down: enough to find
            // the place, while one shifted line could otherwise fill the report with hundreds.
            if (!boxed && stray.size() < 5) stray.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    return stray;
}

// One screen to compare: the script that reaches it, and the places where a translation may differ
// from the French. `what` appears only in failure messages.
struct Screen {
    const char* what;
    std::string script;
    std::vector<Box> boxes;
    // Left out by the screens that play the game's own rules; the summary with every rule is the
    // one that fills it.
    std::vector<std::string> options{};  // besides the language
};

// Every rule a player may choose instead of the game's own.
const std::vector<std::string> EveryRule{"--saut-court", "--verrouillee", "--antiblocage", "--une-branche"};

// Two players: the first has 29 pieces home and the last one a step from hole 31.
GameFile nearlyWon() {
    GameFile f = GameFile::templateFile();
    // The board is emptied before the blocks are filled, so no piece of the template's position
    // stays behind. An occupant of -1 is an empty hole.
    for (auto& h : f.holes) h.occupant = -1;
    // Fills ten holes in a row, starting just after `base`: fill(30, 1) puts branch 1 on holes 31
    // to 40. The six calls together cover holes 1 to 60.
    auto fill = [&](int base, int branch) {
        for (int h = base + 1; h <= base + 10; ++h) f.hole(h).occupant = branch;
    };
    f.names = {"Al", "Bo"};
    f.finished = {3, 4, 5, 6};
    fill(30, 1);
    fill(20, 2);
    fill(10, 3);
    f.hole(31).occupant = -1;
    // The piece taken off hole 31 goes to the neighbour behind links[1], so branch 1 keeps ten
    // pieces and one step completes its block. That neighbour must lie outside holes 1 to 60, or
    // one of the fills would overwrite it or be overwritten. The victory script finds the same
    // hole through the same link.
    f.hole(f.hole(31).links[1]).occupant = 1;
    fill(0, 4);
    f.hole(7).occupant = -1;
    // Branch 4 keeps its ten pieces too, but nine in its block and one here, so this block is not
    // complete when the game is loaded.
    f.hole(61).occupant = 4;
    fill(50, 5);
    fill(40, 6);
    return f;
}

std::string namedPlayers(int countButton, int players) {
    // The buttons for the number of players are counted from 0 and stand 60 pixels apart: button 0
    // is clicked at x 225, button 3 at x 405. Button and number are passed separately because they
    // do not run in step: buttons 0, 1, 2 and 3 stand for 2, 3, 4 and 6 players.
    std::string script = "menu 1\nclick " + std::to_string(225 + 60 * countButton) + " 205\n";
    // "key down" goes before each name except the first, to move to the next line. Two players
    // give "type P1", "key down", "type P2". The digit is made from a single character, so this
    // holds for up to nine players.
    for (int p = 1; p <= players; ++p) script += std::string(p > 1 ? "key down\n" : "") + "type P" + char('0' + p) + "\n";
    return script;
}

std::vector<Screen> gameScreens() {
    // The menu's boxes are part of every list below, since its translated labels remain on the
    // screen behind each dialog.
    const std::vector<Box> menu = menuBoxes();
    // The gaps between these rows are checked as well: pixel rows 168 to 179, for instance, belong
    // to no box, so a line that moved or grew taller shows up there.
    const std::vector<Box> about =
        with(menu, {row(190, 160), row(190, 180), row(190, 190), row(200, 200), row(190, 220), row(190, 230),
                    row(190, 240), row(190, 260), row(190, 280), row(190, 300), row(190, 310)});
    // The two refusals, of a reserved name and of a missing file, add the row at y 330 where their
    // message appears; the plain dialogs must not differ there.
    const std::vector<Box> fileDialog = with(menu, {row(190, 160), row(200, 170), CancelLabel});
    // The column limit matters more here than the height: the first of the six label rows covers y
    // 220 to 227 and stops at x 299, so a label one letter too long is reported as stray at x 300.
    std::vector<Box> choice = with(menu, {row(190, 165)});
    // A label must leave the name column, from x 300, to the names.
    for (int line = 1; line <= 6; ++line) choice.push_back(row(190, 210 + 10 * line, 299));
    std::vector<Box> summary = with(menu, {row(190, 165)});
    // Six rows whatever the number of players, 15 pixels apart, from y 215 for branch 1 to y 290
    // for branch 6.
    for (int branch = 1; branch <= 6; ++branch) summary.push_back(row(195, 200 + 15 * branch));
    // A separate copy, so that the three rows for the rules, at y 303, 315 and 327, are allowed
    // only on the screen that shows them. On the other summaries a difference there is still an
    // error.
    std::vector<Box> summaryWithRules = summary;
    for (int line = 0; line < 3; ++line) summaryWithRules.push_back(row(195, 303 + 12 * line));
    // Built here only to learn which hole holds the last piece; the file the script loads is
    // written by the fixture's SetUp from the same function, so the two agree.
    const GameFile near = nearlyWon();
    const std::string win = scenario::loadGameNamed("NEAR.IND") + scenario::holeClick(near.hole(31).links[1]) +
                            scenario::holeClick(31) + "wait 300\n";
    // Each script starts a fresh run, so it must reach its screen from the main menu by itself.
    // The victory line starts at x 400, to the right of the dialogs, and its row therefore runs to
    // column 639, the edge of the screen.
    return {
        {"main_menu", "wait 50\n", menu},
        {"about_box", "menu 5\n", about},
        {"about_box_in_a_game", scenario::newTwoPlayerGame("Al", "Bo") + "menu 5\n", about},
        {"load_dialog", "menu 3\n", fileDialog},
        {"reserved_name", "menu 3\ntype trizel2.ind\nclick 265 347\n", with(fileDialog, {row(190, 330)})},
        {"missing_file", "menu 3\ntype nothing.ind\nclick 265 347\n", with(fileDialog, {row(190, 330)})},
        {"save_dialog", scenario::newTwoPlayerGame("Al", "Bo") + "menu 2\n", fileDialog},
        {"two_players_named", namedPlayers(0, 2), choice},
        {"six_players_named", namedPlayers(3, 6), choice},
        {"two_player_summary", namedPlayers(0, 2) + "click 315 347\n", summary},
        {"three_player_summary", namedPlayers(1, 3) + "click 315 347\n", summary},
        {"four_player_summary", namedPlayers(2, 4) + "click 315 347\n", summary},
        {"six_player_summary", namedPlayers(3, 6) + "click 315 347\n", summary},
        {"summary_with_every_rule", namedPlayers(0, 2) + "click 315 347\n", summaryWithRules, EveryRule},
        {"game", scenario::newTwoPlayerGame("Al", "Bo") + "wait 300\n", menu},
        {"victory", win, with(menu, {row(400, 50, 639)})},
    };
}

// French is what the game speaks when nothing is asked, so its options are returned unchanged and
// the French run is the same command as the reference run. The other languages are added after the
// screen's own options.
std::vector<std::string> arguments(Language language, std::vector<std::string> options = {}) {
    if (language == Language::French) return options;
    options.insert(options.end(), {"--langue", std::string(languageCode(language))});
    return options;
}

// A room dialog drawn on the scripted machine, as the online game draws it; the script ends with
// the question still open.
Picture roomDialog(Language language, Text lines, bool question) {
    headless::runScript("wait 20\n", [&] {
        // The language is set inside the scripted run, before the lines are fetched, because
        // textLines answers in the language set at that moment.
        platform::openSurface();
        setLanguage(language);
        std::vector<std::string_view> shown;
        // This question has a name ahead of its translated lines. It is the same "Al" in every
        // language, so it makes no difference between the pictures.
        if (lines == Text::OnlineTakeBackAsked) shown.push_back("Al");
        for (const std::string_view line : textLines(lines)) shown.push_back(line);
        if (question)
            questionBox(shown);
        else
            noticeBox(shown);
    });
    // The language is shared by the whole program. Without this the next dialog, or the French
    // line count in the big test, would be read in the wrong language.
    setLanguage(Language::French);
    return scenario::capture();
}

// The menu drawn over a magenta screen, where a label that ran off its button would show.
Picture menuOnMagenta(Language language) {
    headless::runScript("", [&] {
        platform::openSurface();
        platform::setFill(SolidPattern, LightMagenta);
        // The whole screen is covered, 640 by 480, so a label that overruns changes a magenta
        // pixel outside the boxes of menuBoxes wherever it ends.
        platform::fillBar(0, 0, 639, 479);
        setLanguage(language);
        drawMenu();
    });
    setLanguage(Language::French);
    return scenario::capture();
}

std::size_t columns(std::string_view utf8) {
    // Counts the bytes that start a character: in UTF-8 the following bytes have 10 as their top
    // bits. "é" is C3 A9; C3 is counted and A9 is not, giving one column. Masking with 0xC0 gives
    // the same answer whether char is signed or not. Each character is taken to be one column
    // wide.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The folder is built before SetUp runs, so NEAR.IND is written where the scripts look for it.
// TearDown puts French back even when an ASSERT leaves a test halfway through a loop over the
// languages, so the next test does not inherit another language.
class LanguageTable : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    void SetUp() override { nearlyWon().writeTo("NEAR.IND"); }
    void TearDown() override { setLanguage(Language::French); }
};

// One run for everything, so that the record of the texts looked up holds the whole of it.
TEST_F(LanguageTable, EveryScreenKeepsItsTextsInTheirBoxesInEveryLanguageAndEveryTextIsUsed) {
    // Lookups made by tests that ran earlier in the same process would otherwise count, and hide a
    // text that nothing here reaches.
    forgetLookedUpTexts();
    for (const Screen& screen : gameScreens()) {
        ASSERT_EQ(scenario::play(screen.script, screen.options), 0) << screen.what;
        const Picture french = scenario::capture();
        // French is in this list too, so each script is also played twice in the same language: a
        // screen that did not draw the same way twice would fail here and not be blamed on a
        // translation.
        for (const Language language : Languages) {
            ASSERT_EQ(scenario::play(screen.script, arguments(language, screen.options)), 0) << screen.what;
            const Picture other = scenario::capture();
            EXPECT_EQ(strayPixels(french, other, screen.boxes), std::vector<std::string>{})
                << screen.what << " in " << languageCode(language);
            // Guards against the check above passing for the wrong reason: a screen left wholly in
            // French has no stray pixel at all.
            if (language != Language::French) {
                EXPECT_FALSE(other.sameIn(french, 0, 0, 639, 479)) << screen.what << " is not translated";
            }
        }
    }
    // Taken once and kept as the reference for the loop over the languages further down.
    const Picture frenchMenu = menuOnMagenta(Language::French);
    struct Dialog {
        Text lines;
        bool question;
    };
    for (const Dialog dialog : {Dialog{Text::OnlineTakeBackAsked, true}, Dialog{Text::OnlineWaitingForOthers, false},
                                Dialog{Text::OnlineTakeBackAsking, false}, Dialog{Text::OnlineLeaving, true}}) {
        const Picture french = roomDialog(Language::French, dialog.lines, dialog.question);
        std::vector<Box> boxes{CancelLabel};
        // Eight rows, 12 pixels apart, from y 170 to y 254, whatever the number of lines in the
        // dialog.
        for (int line = 0; line < 8; ++line) boxes.push_back(row(190, 170 + 12 * line));
        for (const Language language : Languages) {
            // The inner function sets the language, counts and puts French back before returning,
            // so both counts are right in whichever order the macro's arguments are evaluated.
            EXPECT_EQ(textLines(dialog.lines).size(), [&] {
                setLanguage(language);
                const std::size_t count = textLines(dialog.lines).size();
                setLanguage(Language::French);
                return count;
            }()) << "the buttons' lines stay where they are";
            EXPECT_EQ(strayPixels(french, roomDialog(language, dialog.lines, dialog.question), boxes),
                      std::vector<std::string>{})
                << static_cast<int>(dialog.lines) << " in " << languageCode(language);
        }
    }
    // Options files the game refuses to read, each for a reason of its own.
    std::filesystem::remove("options fifo");
    // A plain open for reading waits on a pipe until someone writes to it. Nobody does here, so a
    // reader that did not look at the kind of file first would hang the test and not merely fail
    // it. The name is removed beforehand because mkfifo refuses one that exists.
    ASSERT_EQ(::mkfifo("options fifo", 0600), 0);
    std::ofstream("options too large").close();
    // One byte over the limit, so a reader whose bound is a single byte too generous would accept
    // it. Resizing gives the length without writing the contents.
    std::filesystem::resize_file("options too large", OptionsFileMaxBytes + 1);
    for (const Language language : Languages) {
        EXPECT_EQ(strayPixels(frenchMenu, menuOnMagenta(language), menuBoxes()), std::vector<std::string>{})
            << languageCode(language);
        // What the console hears: the usage of both programs, the mistakes, the options file's.
        for (const char* program : {"trizelle", "trizelle-headless"}) usageText(program, gameOptions(), language);
        const std::string code(languageCode(language));
        // Two mistakes with the same option: its value missing, then a value it does not accept.
        // The language comes first, because a mistake is said in the language chosen before it.
        for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
                 {"trizelle", "--langue", code, "--wait"}, {"trizelle", "--langue", code, "--wait", "x"}}) {
            // argv holds pointers into the strings of `copy`, which must therefore stay alive and
            // unchanged until the call. The copy is needed because argv wants writable characters
            // and `words` is const.
            std::vector<char*> argv;
            std::vector<std::string> copy = words;
            for (std::string& w : copy) argv.push_back(w.data());
            EXPECT_EQ(answerCommandLineText(static_cast<int>(argv.size()), argv.data(), "trizelle")->status, 64);
        }
        // Each of these one-line files must be refused. None of them chooses a language, so it is
        // set directly on the command line object, which puts the mistake into that language's
        // table.
        for (const char* file : {"nonsense\n", "help\n", "hints=1\n", "palette\n", "palette=pink\n"}) {
            CommandLine line;
            line.options.language = language;
            EXPECT_FALSE(takeOptionsText(line, std::string_view(file), "options"));
        }
        // In order: a file that does not exist, a folder, a pipe and a file over the size limit.
        for (const char* refused : {"no such options", ".", "options fifo", "options too large"}) {
            CommandLine unreadable;
            unreadable.options.language = language;
            EXPECT_FALSE(readOptionsFile(unreadable, refused)) << refused;
        }
        // Ends with 64, the same status as the command line mistakes above.
        EXPECT_EQ(scenario::play("", {"--langue", code, "--online", "nats://127.0.0.1:1"}), 64);
    }
    {
        // What a screen reader hears of every kind of click, in a game begun in each language.
        for (const Language language : Languages) {
            // The calls below act on the game and the language that this run leaves behind, so the
            // run must come first in each turn of the loop.
            ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Al", "Bo") + "wait 100\n", arguments(language)), 0);
            // The kinds are listed by hand: one added to ClickKind is not heard here until it is
            // added to this list as well.
            for (const ClickKind kind : {ClickKind::Nothing, ClickKind::Selected, ClickKind::Deselected, ClickKind::Moved,
                                         ClickKind::Jumped, ClickKind::JumpedAndEnded, ClickKind::ChainEnded})
                sayOutcome(ClickOutcome{kind, 1, 2}, 3);
            // The keyboard's cursor over an empty hole and over one of the first player's pieces.
            for (std::int16_t hole = 1; hole <= HoleCount; ++hole) sayCursor(hole);
            // The cursor has just gone through the holes in order, so the last announcement is
            // about hole HoleCount and must contain its number, 121.
            EXPECT_NE(platform::announcements().back().find("121"), std::string::npos) << platform::announcements().back();
        }
        setLanguage(Language::French);
    }
    {
        // The report of a saved game of other rules, loaded by a game of the original ones and
        // the other way round.
        GameFile ruled = nearlyWon();
        // The same four rules as EveryRule, written the way a saved game's header names them.
        // NEAR.IND has no such entry, which makes it the game of the original rules in the
        // opposite case.
        ruled.header += " rules=short,lock,antiblock,onebranch";
        ruled.writeTo("RULED.IND");
        for (const Language language : Languages) {
            EXPECT_EQ(scenario::play(scenario::loadGameNamed("RULED.IND"), arguments(language)), 1);
            EXPECT_EQ(scenario::play(scenario::loadGameNamed("NEAR.IND"), arguments(language, EveryRule)), 1);
        }
        // The replay's keys in the name line, of a game's record written by the journal.
        ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Al", "Bo") + "wait 100\n", {"--journal"}), 0);
        // Takes the first entry of the folder, so the record written by the run just above must be
        // the only one there. The folder is removed at the end of the block.
        const std::filesystem::path record = std::filesystem::directory_iterator("journal")->path();
        for (const Language language : Languages) {
            std::vector<std::string> replay = arguments(language);
            replay.insert(replay.end(), {"--revoir", record.string()});
            ASSERT_EQ(scenario::play("key esc\n", replay), 0);
            const scenario::Picture shown = scenario::capture();
            const std::string help(text(Text::ReplayHelp, language));
            // A character of the screen is 8 pixels wide and one byte long in this text, so its
            // size gives its width: 40 characters take 320 pixels. The sum may reach 640 but not
            // pass it.
            EXPECT_LE(NameLineX + 8 * static_cast<int>(help.size()), 640) << languageCode(language);
            // Compared with the same words drawn alone, up to the right edge of the screen: this
            // shows both that the help is complete and that nothing else is left on the line after
            // it.
            EXPECT_TRUE(shown.sameIn(scenario::textAlone(NameLineX, NameLineY, help, 15), NameLineX, NameLineY, 639,
                                     NameLineY + 7))
                << languageCode(language);
        }
        // A record refused by --revoir: its file, its line and why, in the language asked before it.
        std::ofstream("bad.txt") << "trizelle-releve 2\n";
        for (const Language language : Languages) {
            // The views made next point into these strings, so `words` has to outlive the reading
            // of the command line.
            const std::vector<std::string> words{"--langue", std::string(languageCode(language)), "--revoir", "bad.txt"};
            const std::vector<std::string_view> views(words.begin(), words.end());
            const CommandLine line = readCommandLine(views);
            EXPECT_EQ(line.request, CommandLineRequest::Mistake);
            // Both the sentence and the reason put into it must be in the chosen language; asking
            // for only one of them would mix two languages in one message. The line is 1 because
            // the version stands on the record's first line.
            EXPECT_EQ(line.mistake, filled(Text::OptionsFileLine, {"bad.txt", "1", text(Text::RecordOtherVersion, language)},
                                           language));
        }
        // The move list's words, of a record with every kind of line.
        GameRecordFile moves;
        moves.header.names = {"Al", "Bo"};
        // Four entries must give four lines: the second turn, whose list of holes is empty, still
        // gets a line of its own, and so do the take-back and the resignation.
        moves.entries = {{GameRecordEntry::Kind::Turn, 1, 1, {7, 13}, 0}, {GameRecordEntry::Kind::Turn, 2, 2, {}, 0},
                         {GameRecordEntry::Kind::TakeBack, 0, 0, {}, 1}, {GameRecordEntry::Kind::Resignation, 0, 2, {}, 0}};
        for (const Language language : Languages) EXPECT_EQ(moveListLines(moves, language).size(), 4u);
        // The journal's statistics, in each language.
        for (const Language language : Languages) EXPECT_FALSE(statisticsText(language).empty());
        std::filesystem::remove_all("journal");
        setLanguage(Language::French);
    }
    {
        // The input-output error report: a new game without its template.
        testsupport::CurrentFolder empty("language");
        for (const Language language : Languages) EXPECT_EQ(scenario::play("menu 1\n", arguments(language)), 2);
    }
    // Only a room says these, and this program plays none (the online suites hear them in each
    // language): the source test below sees that they are used.
    const std::set<Text> heardFromARoom{Text::OnlineNobodyCame,       Text::OnlineNothingCame,
                                        Text::OnlineServerSilent,     Text::OnlineMoveNotTaken,
                                        Text::OnlineSeatGameNotOn,    Text::OnlineSeatNobodyNamed,
                                        Text::OnlineSeatElsewhere,    Text::OnlineSeatElsewhereWhy,
                                        Text::OnlineSeatOtherKey,     Text::OnlineSeatTimedOut,
                                        Text::OnlineNoSeatNamed,      Text::OnlineCertificateRefused,
                                        Text::OnlineRoomUnreadable,   Text::OnlineNotCreated,
                                        Text::OnlineNotCreatedWhy,    Text::OnlineNothingFromLink,
                                        Text::OnlinePageTemplate,     Text::OnlineCaUnreadable,
                                        Text::OnlineCaRefused,        Text::OnlineServerRefused,
                                        Text::OnlineLinkRefused,      Text::OnlineCaMissing,
                                        Text::OnlineCaNotRegular,     Text::OnlineCaTooLarge,
                                        Text::OnlineNoServer,         Text::OnlineNoKey,
                                        Text::ResumeMissing,
                                        Text::ResumeLink,
                                        Text::ResumeNotRegular,
                                        Text::ResumeTooLarge,
                                        Text::ResumeUnreadable,
                                        Text::ResumeLockNotRegular,
                                        Text::ResumeHeldElsewhere,
                                        Text::ResumeNotLocked,
                                        Text::ResumeNoReadableKey,
                                        Text::ResumeKeepsNoKey,
                                        Text::ResumeOtherGame,
                                        Text::ResumeDamaged,
                                        Text::ResumeNotCreated,
                                        Text::ResumeNotWhole,
                                        Text::ResumeNotPut};
    // The files suite refuses a record for each of the reader's reasons; one of them is heard above.
    auto readersReason = [](int id) {
        // Relies on the reader's reasons standing together in Text, from RecordTooLarge to
        // RecordResignOutOfRace. A text put between these two is excused without a word; a reason
        // put outside them has to be heard above.
        return id >= static_cast<int>(Text::RecordTooLarge) && id <= static_cast<int>(Text::RecordResignOutOfRace);
    };
    // Checked for each language separately, since a text reached in French only would leave its
    // translations untried.
    for (int id = 0; id < TextCount; ++id)
        for (const Language language : Languages)
            if (!heardFromARoom.contains(Text(id)) && !readersReason(id)) {
                // EXPECT and not ASSERT, so one run names all the texts that were missed.
                EXPECT_TRUE(textLookedUp(Text(id), language)) << id << " in " << languageCode(language);
            }
}

// The names of the texts, read from their header; each one is named by the game's own code.
TEST(LanguageTableSource, EveryTextIsNamedByTheGame) {
    // A file that cannot be opened reads as an empty string. For the header this does not pass
    // unnoticed: the count of names below would then be zero.
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::filesystem::path source(TRIZELLE_SOURCE_DIR);
    const std::string header = read(source / "texts/text_id.h");
    // Matches a line of exactly four spaces, a name starting with a capital, and a comma: "
    // AboutRightClick," gives AboutRightClick. The multiline flag lets ^ match at the start of
    // each line and not only of the file.
    const std::regex entry(R"(^    ([A-Z]\w*),)", std::regex::multiline);
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), entry); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    // Proves that the pattern found them all. An entry written in another layout, such as two on
    // one line, would be skipped by the pattern and make the count differ.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(TextCount));
    std::string code;
    // The listing does not go down into subfolders, which is why those of online are named one by
    // one. Code in a new folder counts only once that folder is added here.
    for (const char* folder : {"control", "programs", "screen", "files", "rules", "online", "online/room", "online/desktop", "online/page"})
        for (const auto& file : std::filesystem::directory_iterator(source / folder))
            if (file.path().extension() == ".cpp" || file.path().extension() == ".h") code += read(file.path());
    // The one header of the texts' folder that is the game's code, not a table.
    code += read(source / "texts/rule_names.h");
    // The "Text::" in front is required, so that an ordinary word or another type's member with
    // the same name does not count as a use.
    for (const std::string& name : names)
        EXPECT_NE(code.find("Text::" + name), std::string::npos) << name << " is in the tables but the game never says it";
}

TEST(LanguageTableText, EveryScreenTextHasItsLettersInTheCodePageAndEveryTableIsWhole) {
    for (const TextTable* table : {&FrenchTexts, &EnglishTexts, &GermanTexts, &SpanishTexts})
        for (const TextEntry& entry : *table) {
            EXPECT_FALSE(entry.utf8.empty()) << static_cast<int>(entry.id);
            // The other texts go to places that are not drawn with the code page, so their letters
            // are free; they still must not be empty.
            if (!isScreenText(entry.id)) continue;
            // The loop has no step of its own: decodeUtf8 moves `at` past the character it reads.
            // The ASSERT below leaves the test at a malformed sequence, before the missing
            // character could be used.
            for (std::size_t at = 0; at < entry.utf8.size();) {
                const std::optional<char32_t> character = platform::decodeUtf8(entry.utf8, at);
                ASSERT_TRUE(character.has_value()) << entry.utf8;
                EXPECT_TRUE(platform::codePage437Byte(*character).has_value()) << entry.utf8;
            }
        }
    // The French screen is the game's own, byte for byte.
    EXPECT_EQ(text(Text::AboutRightClick, Language::French), "clic droit  : Interm\x82" "diaire ");
    // Texts come back in the bytes of code page 437, not in UTF-8: 82 is é and 85 is à. A hex
    // escape swallows all the hex digits after it, which is why the "d" of "diaire" above needs a
    // literal of its own, while the spaces here end the escapes.
    EXPECT_EQ(text(Text::SummaryAssignedTo, Language::French), " affect\x82 \x85 ");
    EXPECT_EQ(text(Text::FileReserved, Language::French), "Fichier r\x82serv\x82");
}

// Where a French text already leaves no room for a long name, no translation takes more of it.
TEST(LanguageTableText, TextsBeforeANameAreNoLongerThanTheFrench) {
    for (const Language language : Languages) {
        EXPECT_LE(text(Text::VictoryOf, language).size(), text(Text::VictoryOf, Language::French).size());
        // Only the sum counts, since both parts stand on the same line: a longer word for the
        // branch is allowed if the other part is shorter by as much.
        EXPECT_LE(text(Text::SummaryBranch, language).size() + text(Text::SummaryAssignedTo, language).size(),
                  text(Text::SummaryBranch, Language::French).size() +
                      text(Text::SummaryAssignedTo, Language::French).size());
    }
}

TEST(LanguageTableText, UsageFitsATerminalInEveryLanguage) {
    for (const Language language : Languages)
        for (const char* program : {"trizelle", "trizelle-headless"}) {
            std::istringstream lines(usageText(program, gameOptions(), language));
            // Measured in characters and not in bytes: the usage is UTF-8, where an accented
            // letter takes two bytes but one column of the terminal.
            for (std::string line; std::getline(lines, line);) EXPECT_LE(columns(line), 80u) << line;
        }
}

TEST(LanguageTableText, FilledPutsTheWordsInTheirPlaces) {
    // A word put in is not searched for marks again: the "%2" inside the third word stays as it is
    // and is not replaced by "3".
    EXPECT_EQ(filled(Text::OptionsFileLine, {"f", "3", "x %2"}, Language::French), "f, ligne 3 : x %2");
    // Marks without a word remain visible in the result, so giving too few words shows in the
    // message and does not fail.
    EXPECT_EQ(filled(Text::OptionsFileLine, {"f"}, Language::English), "f, line %2: %3");
}

// `what` becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. `request` and `language` are the expected results.
struct LanguageCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string optionsFile;  // written and read first when not empty
    CommandLineRequest request;
    Language language;
};

class LanguageChoice : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoice, IsTakenFromTheCommandLineAndTheOptionsFile) {
    scenario::GameFolder folder;
    std::vector<std::string> words = GetParam().arguments;
    if (!GetParam().optionsFile.empty()) {
        std::ofstream("choices") << GetParam().optionsFile;
        // The options file goes in front, so words of the command line come after it and win: with
        // "en" in the file and "de" on the command line the answer is German.
        words.insert(words.begin(), {"--options", "choices"});
    }
    // Made only after the insertion above, which may move the strings and leave earlier views
    // pointing at nothing.
    std::vector<std::string_view> views(words.begin(), words.end());
    const CommandLine line = readCommandLine(views);
    EXPECT_EQ(line.request, GetParam().request) << line.mistake;
    EXPECT_EQ(line.options.language, GetParam().language);
}

// A code that is unknown or in capitals is a mistake and leaves the language at French. The files'
// cases use both accepted spellings of a line, "langue=es" and "--langue en".
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(LanguageCase{"none", {}, "", CommandLineRequest::Play, Language::French},
                      LanguageCase{"english", {"--langue", "en"}, "", CommandLineRequest::Play, Language::English},
                      LanguageCase{"german_with_equals", {"--langue=de"}, "", CommandLineRequest::Play, Language::German},
                      LanguageCase{"spanish_after_the_pace", {"250", "--langue", "es"}, "", CommandLineRequest::Play,
                                   Language::Spanish},
                      LanguageCase{"french_asked", {"--langue", "fr"}, "", CommandLineRequest::Play, Language::French},
                      LanguageCase{"unknown", {"--langue", "it"}, "", CommandLineRequest::Mistake, Language::French},
                      LanguageCase{"upper_case_code", {"--langue", "EN"}, "", CommandLineRequest::Mistake,
                                   Language::French},
                      LanguageCase{"in_the_file", {}, "langue=es\n", CommandLineRequest::Play, Language::Spanish},
                      LanguageCase{"file_then_command_line", {"--langue", "de"}, "--langue en\n",
                                   CommandLineRequest::Play, Language::German},
                      LanguageCase{"unknown_in_the_file", {}, "langue=xx\n", CommandLineRequest::Mistake,
                                   Language::French}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LanguageAnswers, UsageAndMistakesAreSaidInTheLanguageChosenBeforeThem) {
    auto answer = [](std::vector<std::string> words) {
        // The program's name takes the first place, as in a real argv, so the cases list only what
        // a player would type. The pointers are taken after this insertion, because it may move
        // the strings.
        words.insert(words.begin(), "trizelle");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        // The result is used without a check, so this helper is only for command lines that get an
        // answer, such as a call for help or a mistake.
        return *answerCommandLineText(static_cast<int>(argv.size()), argv.data(), "trizelle");
    };
    // rfind with position 0 looks only at the very start, so a result of 0 means that the text
    // begins with these words.
    EXPECT_EQ(answer({"--langue", "en", "--help"}).out.rfind("Usage: trizelle [PACE] [OPTION]...\n", 0), 0u);
    EXPECT_EQ(answer({"--langue", "de", "--help"}).out.rfind("Aufruf: trizelle [TAKT] [OPTION]...\n", 0), 0u);
    EXPECT_EQ(answer({"--help"}).out.rfind("Utilisation : trizelle [CADENCE] [OPTION]...\n", 0), 0u);
    EXPECT_EQ(answer({"--langue", "es", "--wait", "x"}).problems,
              "trizelle : la opción --wait no acepta x\n«trizelle --help» da la lista de opciones.\n");
    EXPECT_EQ(answer({"--wait", "x"}).problems,
              "trizelle : l'option --wait n'accepte pas x\n« trizelle --help » donne la liste des options.\n");
    const std::string english = answer({"--langue", "en", "--help"}).out;
    EXPECT_NE(english.find("  --palette NAME  colours of the pieces"), std::string::npos) << english;
    // The French word for the pace must not be left in a help that is otherwise translated.
    EXPECT_EQ(english.find("CADENCE"), std::string::npos);
}

TEST(LanguageAnswers, AnOptionsFileMistakeIsSaidInTheFilesOwnLanguage) {
    CommandLine line;
    EXPECT_FALSE(takeOptionsText(line, std::string_view("langue=en\nhint\n"), "options"));
    EXPECT_EQ(line.mistake, "options, line 2: \"hint\" is not an option of the game");
}

// Each name the help tells the players of a language to type seats the computer, on every machine.
TEST(LanguageTableText, EveryComputerNameTheHelpGivesSeatsTheComputer) {
    // Accepts the quotation marks of the four languages, the guillemets in either direction and
    // with or without inner spaces, and keeps what is between them: « Ordinateur 1 » gives
    // "Ordinateur 1". The second group is the name, letters with an optional space and one digit.
    const std::regex quoted(R"((« ?|»|")([A-Za-z]+(?: [0-9])?)( ?»|«|"))");
    for (const Language language : Languages) {
        const std::string note(text(Text::ComputerNote, language));
        std::set<std::string> names;
        for (auto it = std::sregex_iterator(note.begin(), note.end(), quoted); it != std::sregex_iterator(); ++it)
            names.insert((*it)[2]);
        // Without this a note whose quotation marks the pattern did not recognise would give no
        // names and pass. The set counts a repeated name once, so four different ones are needed.
        EXPECT_GE(names.size(), 4u) << note;
        for (const std::string& name : names) EXPECT_NE(computerNameLevel(name), 0) << name << " in " << note;
    }
}

struct SeatName {
    Language language;
    const char* name;
    // The level expected at one machine, or nothing when the name is an ordinary player's. The
    // online test does not look at it.
    std::optional<engine::Level> level;
};

class ComputerSeatNames : public ::testing::TestWithParam<SeatName> {
protected:
    // Both settings outlast a test: the next one would otherwise start in this language, or with
    // every translation still accepted.
    void TearDown() override {
        setLanguage(Language::French);
        seatComputersByEveryWord(false);
    }
};

// At one machine "Ordinateur" seats the computer in every language, and each language's own word
// in that language only: a French game with a player called "Computer" is as it always was.
TEST_P(ComputerSeatNames, OrdinateurInEveryLanguageAndTheLanguagesOwnWord) {
    setLanguage(GetParam().language);
    EXPECT_EQ(computerLevel(GetParam().name), GetParam().level) << GetParam().name;
}

// Online, every translation seats the computer whatever the language of the machine: the room
// judges seats by every word, so a machine speaking French takes over an English host's computer.
TEST_P(ComputerSeatNames, OnlineEveryTranslationInEveryLanguage) {
    setLanguage(GetParam().language);
    seatComputersByEveryWord(true);
    const std::string name = GetParam().name;
    // The expected answer comes from computerNameLevel, which takes no language, and not from the
    // case's level, which holds for one machine only.
    EXPECT_EQ(computerLevel(name).has_value(), computerNameLevel(name) != 0) << name;
}

// The numbers 1, 2 and 3 give Beginner, Medium and Strong, and the word alone gives Strong; 4 is
// no level. Capitals make no difference, but the word must be exact: a plural, a shortened word, a
// double space or an empty name seats nobody.
INSTANTIATE_TEST_SUITE_P(
    Names, ComputerSeatNames,
    ::testing::Values(SeatName{Language::French, "Computer", std::nullopt},
                      SeatName{Language::French, "Computadora 1", std::nullopt},
                      SeatName{Language::French, "Ordinateur 1", engine::Level::Beginner},
                      SeatName{Language::French, "", std::nullopt},
                      SeatName{Language::English, "Ordinateur 2", engine::Level::Medium},
                      SeatName{Language::English, "computer", engine::Level::Strong},
                      SeatName{Language::English, "Computer 1", engine::Level::Beginner},
                      SeatName{Language::English, "Computer 4", std::nullopt},
                      SeatName{Language::English, "Computadora", std::nullopt},
                      SeatName{Language::English, "Computers", std::nullopt},
                      SeatName{Language::German, "COMPUTER 3", engine::Level::Strong},
                      SeatName{Language::German, "Rechner", std::nullopt},
                      SeatName{Language::German, "COMPUTADORA 2", std::nullopt},
                      SeatName{Language::Spanish, "Computadora 2", engine::Level::Medium},
                      SeatName{Language::Spanish, "Computer", std::nullopt},
                      SeatName{Language::Spanish, "Computer 3", std::nullopt},
                      SeatName{Language::Spanish, "Computador", std::nullopt},
                      SeatName{Language::Spanish, "Computadoras", std::nullopt},
                      SeatName{Language::Spanish, "Computadora  1", std::nullopt}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must differ. "Computadora
        // 1" in Spanish becomes es_Computadora__1, and the language in front keeps equal names
        // apart. The cast is needed because isalnum is undefined for negative values.
        std::string name = std::string(languageCode(info.param.language)) + "_" + info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
