// What the journal's records tell together: games played and finished, wins by name, the turns a
// game takes to finish, and how each computer level fared against people.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/game_record_file.h"

struct LevelResults {
    std::size_t won = 0;   // finished games against at least one person, won by a seat of the level
    std::size_t lost = 0;  // the same games, won by a person
};

struct JournalStatistics {
    std::size_t games = 0;
    std::size_t finished = 0;
    double averageTurns = 0;     // the turns that stand in a finished game, on average
    // The winners' names, most wins first, then in the order of their bytes.
    std::vector<std::pair<std::string, std::size_t>> winsByName;
    std::array<LevelResults, 3> levels{};  // levels 1, 2 and 3
};

JournalStatistics journalStatistics(const std::vector<GameRecordFile>& records);
// Every record of the folder's files, in the order of their names; what is no record is counted.
std::vector<GameRecordFile> readJournalFolder(const std::filesystem::path& folder, std::size_t& unreadable);
