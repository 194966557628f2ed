// The journal: with --journal, the record of every game written into journal/ as it is played.
#include "control/journal.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "control/game.h"
#include "control/game_record.h"
#include "control/program_room.h"
#include "control/room_journal.h"
#include "files/game_record_file.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* JournalFolder = "journal";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool journalOn = false;
std::unique_ptr<std::FILE, FileCloser> file;
std::string fileName;
std::size_t turnsWritten = 0;      // of the record's standing turns
std::size_t takeBacksWritten = 0;  // of the record's take-backs
// An online game's record follows the room's log, not this machine's move record.
std::optional<RoomRecord> roomRecord;
std::uint64_t roomSeqWritten = 0;  // the last happening of the log written
bool beyondHeader = false;         // a line after the header was written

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
    if (!file || text.empty()) return;
    if (std::fputs(text.c_str(), file.get()) < 0 || std::fflush(file.get()) != 0) file.reset();
    platform::commitStorage();
}

std::string utcDate() { return formatted(utcNow(), "%Y-%m-%dT%H:%M:%SZ"); }

void closeJournal() {
    file.reset();
    roomRecord.reset();
    turnsWritten = takeBacksWritten = 0;
    roomSeqWritten = 0;
    beyondHeader = false;
}

// Opens the game's record file in journal/ and writes its header; false when there is none.
bool openJournal(const GameRecordHeader& header) {
    closeJournal();
    if (!journalOn) return false;
    const std::string text = gameRecordHeaderText(header);
    // A game the record cannot tell (a damaged file's stray pieces) gets no journal file.
    const GameRecordReading check = readGameRecord(text);
    if (!check.record || check.record->header != header) return false;
    std::error_code failed;
    fs::create_directories(JournalFolder, failed);
    const std::string stem = std::string(JournalFolder) + "/" + formatted(utcNow(), "%Y-%m-%d-%H%M%S");
    for (int n = 1; n < 1000 && !file; ++n) {
        fileName = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
        // "x": never over another game's record.
        file.reset(std::fopen(fileName.c_str(), "wx"));
        if (!file && errno != EEXIST) break;
    }
    write(text);
    return file != nullptr;
}

// Writes what the room's log holds beyond what the record has, each line flushed at once.
void keepRoomJournal() {
    OnlineRoom* room = onlineRoom();
    if (room == nullptr) return;
    while (const std::optional<RoomHappening> happening = room->next(roomSeqWritten, std::chrono::milliseconds(0))) {
        roomSeqWritten = happening->seq;
        const std::string lines = roomRecord->take(*happening);
        beyondHeader = beyondHeader || !lines.empty();
        write(lines);
    }
}

}  // namespace

void setJournal(bool on) {
    journalOn = on;
    closeJournal();
}

void startJournal() { openJournal(gameRecordHeaderOf(game, gameRecord().start(), utcDate(), game.pace)); }

void startRoomJournal() {
    const OnlineRoom* room = onlineRoom();
    if (!journalOn || room == nullptr) return;
    // The file the game opened as it was set up or loaded, before the room was there, told
    // nothing yet: the room's record takes its place.
    if (file && !beyondHeader) {
        file.reset();
        std::remove(fileName.c_str());
    }
    const GameRecordHeader header = roomRecordHeader(room->current(), utcDate(), game.pace);
    if (!openJournal(header)) return;
    roomRecord.emplace(header);
    keepRoomJournal();
}

void keepJournal() {
    if (!file) return;
    if (roomRecord) {
        keepRoomJournal();
        return;
    }
    const MoveRecord& record = gameRecord();
    // A record begun afresh under the journal (a room's position) is no longer this file's game.
    if (record.takeBacks().size() < takeBacksWritten) {
        closeJournal();
        return;
    }
    for (; takeBacksWritten < record.takeBacks().size(); ++takeBacksWritten) {
        const std::size_t kept = record.takeBacks()[takeBacksWritten].kept;
        write(gameRecordEntryText({GameRecordEntry::Kind::TakeBack, 0, 0, {}, kept}));
        beyondHeader = true;
        turnsWritten = kept;
    }
    if (record.turns().size() < turnsWritten) {
        closeJournal();
        return;
    }
    for (; turnsWritten < record.turns().size(); ++turnsWritten) {
        const RecordedTurn& turn = record.turns()[turnsWritten];
        write(gameRecordEntryText({GameRecordEntry::Kind::Turn, turnsWritten + 1, turn.seat, turn.path, 0}));
        beyondHeader = true;
    }
}

void endJournal() {
    keepJournal();
    // The room's record ends itself with its own result, once its log says the game is over.
    if (file && !roomRecord && game.gameOver) write(gameRecordResultText(game.winner));
    closeJournal();
}
