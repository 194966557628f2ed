// --bilan: the statistics of the games in the journal folder, as a table for the standard output.
#pragma once

#include <filesystem>
#include <string>

#include "files/journal_statistics.h"
#include "texts/texts.h"

std::string statisticsTable(const JournalStatistics& statistics, Language language);
// The table of the records in `folder` (the journal of the game's folder by default).
std::string statisticsText(Language language, const std::filesystem::path& folder = "journal");
