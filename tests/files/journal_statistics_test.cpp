// The journal's statistics: games, wins by name, turns to finish, the levels against people.
#include <gtest/gtest.h>

#include <fstream>

#include "files/journal_statistics.h"
#include "tests/support/scratch_folder.h"

namespace {

// A two-seat game of `passes` passed turns, over with `winner` when it is not negative.
GameRecordFile game(std::vector<std::string> names, std::vector<std::int16_t> levels, int passes, int winner) {
    GameRecordFile record;
    record.header.date = "2026-12-27T15:40:12Z";
    record.header.names = std::move(names);
    record.header.levels = std::move(levels);
    record.header.start.currentPlayer = record.header.start.previousPlayer = 1;
    record.header.start.activeFlags[1] = record.header.start.activeFlags[2] = 1;
    for (int turn = 1; turn <= passes; ++turn)
        record.entries.push_back({GameRecordEntry::Kind::Turn, static_cast<std::size_t>(turn),
                                  static_cast<std::int16_t>((turn - 1) % 2 + 1), {}, 0});
    if (winner >= 0) {
        // The loser leaves the race: the game is over with the first to finish as it stood.
        record.entries.push_back({GameRecordEntry::Kind::Resignation, 0, static_cast<std::int16_t>(3 - winner), {}, 0});
        record.header.start.winner = static_cast<std::int16_t>(winner);
        record.winner = static_cast<std::int16_t>(winner);
    }
    return record;
}

TEST(JournalStatistics, CountsGamesWinsTurnsAndLevels) {
    const std::vector<GameRecordFile> records{
        game({"Zoé", "Ordinateur 1"}, {0, 1}, 4, 1),   // a person beats level 1 in 4 turns
        game({"Zoé", "Ordinateur 3"}, {0, 3}, 10, 2),  // level 3 beats a person in 10 turns
        game({"Ann", "Zoé"}, {0, 0}, 6, 2),            // people only
        game({"Ann", "Ordinateur 2"}, {0, 2}, 3, -1),  // cut short
    };
    for (const GameRecordFile& record : records) ASSERT_TRUE(readGameRecord(gameRecordText(record)).record);
    const JournalStatistics statistics = journalStatistics(records);
    EXPECT_EQ(statistics.games, 4u);
    EXPECT_EQ(statistics.finished, 3u);
    EXPECT_DOUBLE_EQ(statistics.averageTurns, (4 + 10 + 6) / 3.0);
    EXPECT_EQ(statistics.winsByName,
              (std::vector<std::pair<std::string, std::size_t>>{{"Zoé", 2}, {"Ordinateur 3", 1}}));
    EXPECT_EQ(statistics.levels[0].won, 0u);
    EXPECT_EQ(statistics.levels[0].lost, 1u);
    EXPECT_EQ(statistics.levels[1].won + statistics.levels[1].lost, 0u);
    EXPECT_EQ(statistics.levels[2].won, 1u);
    EXPECT_EQ(statistics.levels[2].lost, 0u);
}

TEST(JournalStatistics, ReadsTheFolderAndCountsWhatIsNoRecord) {
    testsupport::CurrentFolder folder("journal-statistics");
    std::filesystem::create_directory("journal");
    std::ofstream("journal/a.txt", std::ios::binary) << gameRecordText(game({"A", "B"}, {0, 0}, 2, 1));
    std::ofstream("journal/b.txt", std::ios::binary) << "not a record\n";
    std::ofstream("journal/c.txt", std::ios::binary) << gameRecordText(game({"C", "D"}, {0, 0}, 1, -1));
    std::size_t unreadable = 0;
    const std::vector<GameRecordFile> records = readJournalFolder("journal", unreadable);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].header.names.front(), "A");
    EXPECT_EQ(records[1].header.names.front(), "C");
    EXPECT_EQ(unreadable, 1u);
    EXPECT_TRUE(readJournalFolder("no such folder", unreadable).empty());
}

}  // namespace
