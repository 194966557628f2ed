// --bilan: the statistics of the games in the journal folder, as a table for the standard output.
#include "control/journal_table.h"

#include <algorithm>
#include <cstdio>

namespace {

std::size_t columns(const std::string& text) {
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes, those of the form
    // 10xxxxxx: "René" takes five bytes but gives 4. A character drawn two columns wide still
    // counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width) {
    // The comparison guards the unsigned subtraction: a text wider than the width would otherwise
    // ask for an enormous run of blanks. Such a text is returned whole, never cut.
    return text + std::string(width > columns(text) ? width - columns(text) : 0, ' ');
}

}  // namespace

std::string statisticsTable(const JournalStatistics& statistics, Language language) {
    char average[32];
    std::snprintf(average, sizeof average, "%.1f", statistics.averageTurns);
    std::string table = filled(Text::StatisticsGames,
                               {std::to_string(statistics.games), std::to_string(statistics.finished), average},
                               language) +
                        "\n\n" + std::string(text(Text::StatisticsWins, language)) + "\n";
    // Built before anything is measured, because their labels count towards the width shared with
    // the names above. Index 0 is shown as level 1, with games won before games lost.
    std::vector<std::pair<std::string, std::string>> levelRows;
    for (std::size_t level = 0; level < statistics.levels.size(); ++level)
        levelRows.emplace_back("Ordinateur " + std::to_string(level + 1),
                               std::to_string(statistics.levels[level].won) + " / " +
                                   std::to_string(statistics.levels[level].lost));
    // One width serves both lists, so their figures line up: with names of 4 and 7 columns and the
    // 12 columns of "Ordinateur 1", every label is padded to 12.
    std::size_t width = 0;
    for (const auto& [name, wins] : statistics.winsByName) width = std::max(width, columns(name));
    for (const auto& row : levelRows) width = std::max(width, columns(row.first));
    for (const auto& [name, wins] : statistics.winsByName) table += "  " + padded(name, width) + "  " + std::to_string(wins) + "\n";
    table += "\n" + std::string(text(Text::StatisticsLevels, language)) + "\n";
    for (const auto& [name, results] : levelRows) table += "  " + padded(name, width) + "  " + results + "\n";
    return table;
}

std::string statisticsText(Language language, const std::filesystem::path& folder) {
    std::size_t unreadable = 0;
    const std::vector<GameRecordFile> records = readJournalFolder(folder, unreadable);
    return statisticsTable(journalStatistics(records), language);
}
