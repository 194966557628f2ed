// The journal of an online game through the game itself: both machines of a room write the record
// of the room's log, with the other machine's moves and the take-back they agreed to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/game_record_file.h"
#include "tests/online_game/online_game_fixture.h"
#include "texts/texts.h"

namespace onlinegame {
namespace {

// The one record in the machine's journal/ folder; empty when there is not exactly one.
std::string journalOf(const Twin& machine) {
    const std::filesystem::path folder = machine.folder() / "journal";
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
        files.push_back(it->path());
    EXPECT_EQ(files.size(), 1u) << folder;
    if (files.size() != 1) return {};
    std::ifstream in(files.front(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record without its date, the one line two machines may write otherwise.
std::string withoutDate(std::string text) {
    const std::size_t date = text.find("\ndate ");
    if (date != std::string::npos) text.erase(date + 1, text.find('\n', date + 1) - date);
    return text;
}

// J1 moves, J2 moves, J1 asks to take J2's move back and J2 agrees, J2 plays another, J1 plays.
TEST_F(OnlineGameTest, BothMachinesJournalTheRoomsTurnsAlike) {
    const PlannedGame first = planGame(2, 3);
    // A fourth move planned but never played: the position the three leave.
    const PlannedGame played = planWithOtherTurn(4, 1, first.moves[1].path);
    ASSERT_EQ(played.moves.size(), 4u);
    ASSERT_NE(played.moves[1].path, first.moves[1].path);
    const auto& m = played.moves;
    const Board& board = testsupport::templateBoard();
    TwinScript host(board), guest(board);
    scriptTakeBackOfTheGuestsMove(host, guest, played, first.moves[1].path, true);
    host.ownMove(m[2].path);
    // The guest's script ends at its turn: the host then waits in vain and gives up.
    guest.remoteMove(m[2].path);

    Twin& hostTwin = twin("host", host.text());
    Twin& guestTwin = twin("guest", guest.text());
    std::vector<std::string> hostOptions = hostArguments(played.names[0], "5");
    hostOptions.push_back("--journal");
    hostTwin.start(hostOptions);
    link_ = hostTwin.link(std::chrono::seconds(30));
    ASSERT_FALSE(link_.empty()) << hostTwin.err();
    std::vector<std::string> guestOptions = guestArguments(link_, played.names[1], "5");
    guestOptions.push_back("--journal");
    guestTwin.start(guestOptions);
    EXPECT_EQ(hostTwin.wait(Bound), 75) << hostTwin.err();
    EXPECT_EQ(guestTwin.wait(Bound), 0) << guestTwin.err();

    const std::string hostRecord = journalOf(hostTwin), guestRecord = journalOf(guestTwin);
    EXPECT_EQ(withoutDate(hostRecord), withoutDate(guestRecord));
    const GameState last = positionAfter(played, 3);
    for (const std::string* text : {&hostRecord, &guestRecord}) {
        const GameRecordReading reading = readGameRecord(*text);
        ASSERT_TRUE(reading.record) << reading.line << ": "
                                    << (reading.why ? ::text(*reading.why, Language::English) : "") << "\n"
                                    << *text;
        const GameRecordFile& record = *reading.record;
        EXPECT_EQ(record.header.names, (std::vector<std::string>{"J1", "J2"}));
        ASSERT_EQ(record.entries.size(), 5u) << *text;
        EXPECT_EQ(record.entries[1].path, first.moves[1].path);
        EXPECT_EQ(record.entries[2].kind, GameRecordEntry::Kind::TakeBack);
        EXPECT_EQ(record.entries[2].kept, 1u);
        EXPECT_EQ(record.entries[3].path, m[1].path);
        EXPECT_FALSE(record.winner);
        const GamePosition end = recordedLine(record).back();
        EXPECT_EQ(end.occupants, positionOf(last).occupants);
        EXPECT_EQ(end.currentPlayer, last.currentPlayer);
    }
}

}  // namespace
}  // namespace onlinegame
