// The journal: --journal writes each game's record into journal/ as the game goes, flushed turn by
// turn; without it no such file is written.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "control/command_line.h"
#include "control/game.h"
#include "control/journal_table.h"
#include "files/game_record_file.h"
#include "texts/texts.h"
#include "opening.h"
#include "scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::holeClick;
using scenario::menuClick;

// Plays scripted games with the journal on, reads the written record back and compares it with the
// global game. onlyRecord finds and parses the single file in journal/, and recordedLine replays
// its entries into positions, the last of which must match the board. Paths are relative, so a
// test makes its GameFolder before it plays. Most tests run the game inside the test process; the
// one that kills it needs the program named here, run as a child.
const std::string Executable = std::string(TRIZELLE_BINARY_DIR) + "/game/trizelle-headless";

// The click at 405 205 picks six players, and key down moves on to the next name. A seat named
// Ordinateur 1 is played by the computer at level 1.
std::string sixComputers() {
    std::string script = "menu 1\nclick 405 205\n";
    for (int player = 1; player <= 6; ++player) script += "type Ordinateur 1\nkey down\n";
    return script + "click 315 347\nclick 315 347\n";
}

std::vector<fs::path> journalFiles() {
    std::vector<fs::path> files;
    // Iterating over a missing folder would throw, so a journal that was never created counts as
    // an empty list.
    if (fs::exists("journal"))
        for (const auto& entry : fs::directory_iterator("journal")) files.push_back(entry.path());
    return files;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
// test is already marked failed and the caller goes on with an empty record.
GameRecordFile onlyRecord() {
    const std::vector<fs::path> files = journalFiles();
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return {};
    const GameRecordReading reading = readGameRecord(scenario::readFile(files.front()));
    EXPECT_TRUE(reading.record) << reading.line << ": " << (reading.why ? ::text(*reading.why, Language::English) : "");
    return reading.record.value_or(GameRecordFile{});
}

TEST(Journal, AWholeGameIsRecordedToItsResult) {
    scenario::GameFolder folder;
    // The 1 after --journal is the pace and lands in the record's header; the long wait lets the
    // game reach its end.
    ASSERT_EQ(scenario::play(sixComputers() + "wait 200000\n", {"--journal", "1"}), 0);
    ASSERT_TRUE(game.gameOver);
    const GameRecordFile record = onlyRecord();
    EXPECT_EQ(record.winner, game.winner);
    EXPECT_EQ(record.header.names, std::vector<std::string>(6, "Ordinateur 1"));
    EXPECT_EQ(record.header.levels, std::vector<std::int16_t>(6, 1));
    EXPECT_EQ(record.header.pace, 1);
    const scenario::GameFile opening = scenario::GameFile::templateFile();
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(record.header.start.occupants[h], opening.hole(h).occupant) << h;
    const std::vector<GamePosition> line = recordedLine(record);
    // Guards the call to back() below, and shows that turns were really recorded and not just the
    // start.
    ASSERT_GT(line.size(), 30u);
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(line.back().occupants[h], game.board[h].occupant) << h;
    EXPECT_EQ(line.back().activeFlags, game.activeFlags);
}

// A game under other rules is recorded with them, and its record is read by those rules to the end.
TEST(Journal, AGameUnderOtherRulesIsRecordedWithThem) {
    scenario::GameFolder folder;
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Ordinateur 1", "Ordinateur 1") + "wait 200000\n",
                             {"--journal", "1", "--saut-court", "--verrouillee", "--antiblocage", "--une-branche"}),
              0);
    ASSERT_TRUE(game.gameOver);
    const GameRecordFile record = onlyRecord();
    // The header keeps the rules under short names of its own, not as the options were typed.
    EXPECT_EQ(record.header.rules, "short,lock,antiblock,onebranch");
    EXPECT_EQ(record.winner, game.winner);
    // recordedLine is given nothing but the record, so the rules for the replay must come from its
    // header.
    const std::vector<GamePosition> line = recordedLine(record);
    ASSERT_GT(line.size(), 10u);
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(line.back().occupants[h], game.board[h].occupant) << h;
}

// --bilan tells the journal's games in a table, answered before any game starts.
TEST(Journal, TheStatisticsTellTheJournalsGames) {
    scenario::GameFolder folder;
    ASSERT_EQ(scenario::play(sixComputers() + "wait 200000\n", {"--journal", "1"}), 0);
    ASSERT_TRUE(game.gameOver);
    // The line also holds the starting position, so 101 positions would mean 100 turns.
    const std::size_t turns = recordedLine(onlyRecord()).size() - 1;
    // With one finished game the average is its own turn count, hence the fixed .0. All six seats
    // share a name, so the text is the same whichever of them wins. No person played, so the level
    // rows stay at 0 / 0.
    const std::string expected = "Parties : 1, finies : 1, tours pour finir en moyenne : " + std::to_string(turns) +
                                 ".0\n\nVictoires par nom :\n  Ordinateur 1  1\n\n"
                                 "Niveaux contre des personnes (gagnées / perdues) :\n  Ordinateur 1  0 / 0\n"
                                 "  Ordinateur 2  0 / 0\n  Ordinateur 3  0 / 0\n";
    EXPECT_EQ(statisticsText(Language::French), expected);
    // argv takes pointers to writable characters, so the words live in named strings that outlast
    // the call.
    std::string program = "trizelle", option = "--bilan";
    char* argv[] = {program.data(), option.data()};
    const std::optional<CommandLineAnswer> answer = answerCommandLineText(2, argv, "trizelle");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
    EXPECT_EQ(answer->out, expected);
}

TEST(Journal, KeepsThePersonsTurnsAndTakeBacks) {
    scenario::GameFolder folder;
    opening::Opening o;
    // Menu button 4 takes the step back, after which the same step is played again.
    const std::string script = scenario::newTwoPlayerGame("Zoé", "Bob") + holeClick(o.stepFrom) + holeClick(o.stepTo) +
                               menuClick(4) + holeClick(o.stepFrom) + holeClick(o.stepTo);
    ASSERT_EQ(scenario::play(script, {"--journal"}), 0);
    const GameRecordFile record = onlyRecord();
    EXPECT_EQ(record.header.names, (std::vector<std::string>{"Zoé", "Bob"}));
    // Level 0 marks a seat played by a person.
    EXPECT_EQ(record.header.levels, (std::vector<std::int16_t>{0, 0}));
    // The pace recorded when --journal is given without a number.
    EXPECT_EQ(record.header.pace, 500);
    const std::vector<std::int16_t> step{static_cast<std::int16_t>(o.stepFrom), static_cast<std::int16_t>(o.stepTo)};
    // Taking back adds an entry and erases none: step, take-back and step again make three.
    ASSERT_EQ(record.entries.size(), 3u);
    EXPECT_EQ(record.entries[0], (GameRecordEntry{GameRecordEntry::Kind::Turn, 1, 1, step, 0}));
    EXPECT_EQ(record.entries[1], (GameRecordEntry{GameRecordEntry::Kind::TakeBack, 0, 0, {}, 0}));
    EXPECT_EQ(record.entries[2], (GameRecordEntry{GameRecordEntry::Kind::Turn, 1, 1, step, 0}));
    EXPECT_FALSE(record.winner);
}

TEST(Journal, ANewGameInTheGameStartsAFileOfItsOwn) {
    scenario::GameFolder folder;
    opening::Opening o;
    const std::string players = "click 405 205\ntype Ann\nkey down\ntype Bo\nclick 315 347\nclick 315 347\n";
    const std::string script = scenario::newTwoPlayerGame("Zoé", "Bob") + holeClick(o.stepFrom) +
                               holeClick(o.stepTo) + menuClick(1) + players;
    // The second game starts while the first is unfinished, and that must not make it continue the
    // same file.
    ASSERT_EQ(scenario::play(script, {"--journal"}), 0);
    EXPECT_EQ(journalFiles().size(), 2u);
}

TEST(Journal, WithoutTheOptionNoJournalIsWritten) {
    scenario::GameFolder folder;
    ASSERT_EQ(scenario::play(sixComputers() + "wait 3000\n"), 0);
    // Shows that turns were played, so the missing folder is not just the result of a game that
    // never moved.
    EXPECT_NE(game.currentPlayer, 1);
    EXPECT_FALSE(fs::exists("journal"));
}

// The program killed in the middle of a game: its journal still holds every turn it completed,
// each on a whole line, as the game played them. The strong level thinks long enough in real
// time for the kill to come while the game goes on.
TEST(Journal, AGameKilledMidwayKeepsEveryCompletedTurn) {
    // Without this check a missing program would show up only as a child that exits with 127.
    ASSERT_TRUE(fs::exists(Executable));
    scenario::GameFolder folder;
    std::string script = "menu 1\nclick 405 205\n";
    for (int player = 1; player <= 6; ++player) script += "type Ordinateur\nkey down\n";
    script += "click 315 347\nclick 315 347\nwait 200000\n";
    std::ofstream(folder.path() / "script.txt", std::ios::binary) << script;

    // The child inherits the current folder, so it finds script.txt and writes its journal where
    // the parent looks.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int in = open("script.txt", O_RDONLY);
        dup2(in, STDIN_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(Executable.c_str(), Executable.c_str(), "--journal", "1", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    constexpr std::size_t Wanted = 6;
    std::size_t seen = 0;
    // At most 1200 waits of 100 ms, about two minutes, so a stuck child cannot hang the test.
    for (int tenths = 0; tenths < 1200 && seen < Wanted; ++tenths) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::vector<fs::path> files = journalFiles();
        if (files.size() != 1) continue;
        // The child may be in the middle of writing, so a record that does not parse is no failure
        // here: the next pass reads it again.
        const GameRecordReading reading = readGameRecord(scenario::readFile(files.front()));
        if (reading.record) seen = reading.record->entries.size();
    }
    // SIGKILL cannot be caught, so the program gets no chance to flush or close its file.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that the file no longer changes when it is read
    // below.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    const GameRecordFile record = onlyRecord();
    // More than six is fine, as turns may be completed between the last look and the kill.
    EXPECT_GE(record.entries.size(), Wanted);
    EXPECT_FALSE(record.winner);
    for (const GameRecordEntry& entry : record.entries) EXPECT_EQ(entry.kind, GameRecordEntry::Kind::Turn);
}

}  // namespace
