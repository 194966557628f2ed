// The journal: with --journal, the record of every game written into journal/ as it is played.
#include "control/journal.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "control/computer_seat.h"
#include "control/game.h"
#include "control/game_record.h"
#include "files/game_record_file.h"
#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "rules/rule_set.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* JournalFolder = "journal";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool journalOn = false;
std::unique_ptr<std::FILE, FileCloser> file;
std::size_t turnsWritten = 0;      // of the record's standing turns
std::size_t takeBacksWritten = 0;  // of the record's take-backs

std::tm utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    return parts;
}

std::string formatted(const std::tm& parts, const char* form) {
    char text[40];
    return std::string(text, std::strftime(text, sizeof text, form, &parts));
}

// A journal that can no longer be written stops quietly: the game goes on as without it. Each
// line is handed to the machine's storage at once, where it keeps files apart (the page's).
void write(const std::string& text) {
    if (!file) return;
    if (std::fputs(text.c_str(), file.get()) < 0 || std::fflush(file.get()) != 0) file.reset();
    platform::commitStorage();
}

// The header of the record of the game as its move record starts.
GameRecordHeader journalHeader() {
    GameRecordHeader header;
    header.date = formatted(utcNow(), "%Y-%m-%dT%H:%M:%SZ");
    for (int seat = 1; seat <= game.playerCount && seat <= MaxPlayers; ++seat) {
        header.names.push_back(platform::codePage437Text(game.playerNames[seat]));
        const std::optional<engine::Level> level = seatLevel(game, seat);
        header.levels.push_back(level ? static_cast<std::int16_t>(*level) : std::int16_t{0});
    }
    header.rules = ruleSetWord(game.rules);
    header.pace = game.pace;
    header.start = gameRecord().start();
    // What the record file keeps of the start: the game is not over, and nobody moved before it.
    header.start.previousPlayer = header.start.currentPlayer;
    header.start.gameOver = false;
    return header;
}

}  // namespace

void setJournal(bool on) {
    journalOn = on;
    file.reset();
}

void startJournal() {
    file.reset();
    turnsWritten = takeBacksWritten = 0;
    if (!journalOn) return;
    const GameRecordHeader header = journalHeader();
    const std::string text = gameRecordHeaderText(header);
    // A game the record cannot tell (a damaged file's stray pieces) gets no journal file.
    const GameRecordReading check = readGameRecord(text);
    if (!check.record || check.record->header != header) return;
    std::error_code failed;
    fs::create_directories(JournalFolder, failed);
    const std::string stem = std::string(JournalFolder) + "/" + formatted(utcNow(), "%Y-%m-%d-%H%M%S");
    for (int n = 1; n < 1000 && !file; ++n) {
        const std::string fileName = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
        // "x": never over another game's record.
        file.reset(std::fopen(fileName.c_str(), "wx"));
        if (!file && errno != EEXIST) break;
    }
    if (file) write(text);
}

void keepJournal() {
    if (!file) return;
    const MoveRecord& record = gameRecord();
    // A record begun afresh under the journal (a room's position) is no longer this file's game.
    if (record.takeBacks().size() < takeBacksWritten) {
        file.reset();
        return;
    }
    for (; takeBacksWritten < record.takeBacks().size(); ++takeBacksWritten) {
        const std::size_t kept = record.takeBacks()[takeBacksWritten].kept;
        write(gameRecordEntryText({GameRecordEntry::Kind::TakeBack, 0, 0, {}, kept}));
        turnsWritten = kept;
    }
    if (record.turns().size() < turnsWritten) {
        file.reset();
        return;
    }
    for (; turnsWritten < record.turns().size(); ++turnsWritten) {
        const RecordedTurn& turn = record.turns()[turnsWritten];
        write(gameRecordEntryText({GameRecordEntry::Kind::Turn, turnsWritten + 1, turn.seat, turn.path, 0}));
    }
}

void endJournal() {
    keepJournal();
    if (file && game.gameOver) write(gameRecordResultText(game.winner));
    file.reset();
}
