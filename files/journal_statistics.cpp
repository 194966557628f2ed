// What the journal's records tell together: games played and finished, wins by name, the turns a
// game takes to finish, and how each computer level fared against people.
#include "files/journal_statistics.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

// One pass gathers everything: an unfinished record adds to the games count alone, while names,
// turns and levels come from records with a winner.
JournalStatistics journalStatistics(const std::vector<GameRecordFile>& records) {
    JournalStatistics statistics;
    std::map<std::string, std::size_t> wins;
    std::size_t turns = 0;
    for (const GameRecordFile& record : records) {
        ++statistics.games;
        if (!record.winner) continue;
        ++statistics.finished;
        // The line of play includes the starting position, so 41 positions make 40 turns; turns
        // taken back are not in it.
        turns += recordedLine(record).size() - 1;
        const std::size_t winner = static_cast<std::size_t>(*record.winner);
        // Seats count from 1. A negative winner becomes a huge number here and is skipped too,
        // though its game still counts as finished, turns included.
        if (winner == 0 || winner > record.header.names.size()) continue;
        ++wins[record.header.names[winner - 1]];
        const std::vector<std::int16_t>& levels = record.header.levels;
        if (std::find(levels.begin(), levels.end(), 0) == levels.end()) continue;
        const std::int16_t winnerLevel = levels[winner - 1];
        for (std::int16_t level = 1; level <= 3; ++level) {
            // A level held by several seats counts once per game. With levels 0, 1 and 3, a win by
            // the person adds a loss to both 1 and 3; a win by 3 adds only its own win.
            if (std::find(levels.begin(), levels.end(), level) == levels.end()) continue;
            LevelResults& results = statistics.levels[static_cast<std::size_t>(level - 1)];
            if (winnerLevel == level) ++results.won;
            if (winnerLevel == 0) ++results.lost;
        }
    }
    if (statistics.finished > 0) statistics.averageTurns = static_cast<double>(turns) / static_cast<double>(statistics.finished);
    statistics.winsByName.assign(wins.begin(), wins.end());
    // The map gives the names in byte order, and a stable sort keeps that order between equal
    // counts.
    std::stable_sort(statistics.winsByName.begin(), statistics.winsByName.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return statistics;
}

std::vector<GameRecordFile> readJournalFolder(const std::filesystem::path& folder, std::size_t& unreadable) {
    unreadable = 0;
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    // Errors end the listing without throwing: a folder that cannot be opened gives no records and
    // leaves the count at 0.
    for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
        if (it->is_regular_file(failed)) files.push_back(it->path());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    std::vector<GameRecordFile> records;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        // The size is checked before reading, so an oversized file is never loaded; its text stays
        // empty and goes to the reader like the others.
        if (in && std::filesystem::file_size(file, failed) <= GameRecordMaxBytes && !failed)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        GameRecordReading reading = readGameRecord(text);
        if (reading.record) records.push_back(std::move(*reading.record));
        else ++unreadable;
    }
    return records;
}
