// The fuzzers' committed inputs, replayed in the ordinary build: each must end the game soundly,
// save and load back as the same game, parse or be refused soundly as a script, read back as
// the same name between the game and the page, be taken or refused soundly as an options file, and
// be read as the same game record or refused soundly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corpus_files.h"
#include "files/game_file.h"
#include "fuzzed_file_name.h"
#include "fuzzed_game_record.h"
#include "fuzzed_game_file.h"
#include "fuzzed_options_file.h"
#include "fuzzed_round_trip.h"
#include "fuzzed_script.h"
#include "work_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

const std::uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

class FuzzCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzCorpus, EndsTheGameSoundly) {
    const std::string bytes = readBytes(GetParam());
    WorkFolder folder("fuzz-corpus");
    EXPECT_EQ(playFuzzedGameFile(bytesOf(bytes), bytes.size()), "");
}

TEST_P(FuzzCorpus, SavesAndLoadsBackAsTheSameGame) {
    const std::string bytes = readBytes(GetParam());
    WorkFolder folder("fuzz-round-trip");
    EXPECT_EQ(roundTripFuzzedGameFile(bytesOf(bytes), bytes.size()), "");
}

// A saved game from the corpus takes every path: new game, save under a typed name, play, victory.
TEST(FuzzedGameFile, ASavedGameTakesEveryPath) {
    WorkFolder folder("fuzz-paths");
    const std::string bytes = readBytes(fs::path(TRIZELLE_FUZZ_CORPUS) / "moved_2.ind");
    FuzzedPaths taken;
    ASSERT_EQ(playFuzzedGameFile(bytesOf(bytes), bytes.size(), taken), "");
    EXPECT_TRUE(taken.newGameSaved);
    EXPECT_TRUE(taken.playedGameSaved);
    EXPECT_TRUE(taken.victoryShown);
}

// The fuzzer plays one whole game a run, chosen by the bytes: each is chosen by some bytes.
TEST(FuzzedGameFile, EachWholeGameIsChosenBySomeBytes) {
    WorkFolder folder("fuzz-choice");
    std::string bytes = readBytes(fs::path(TRIZELLE_FUZZ_CORPUS) / "moved_2.ind");
    FuzzedPaths all;
    for (int variant = 0; variant < 12; ++variant) {
        bytes += ' ';  // trailing text changes no game, only the choice
        FuzzedPaths taken;
        ASSERT_EQ(playFuzzedGameFile(bytesOf(bytes), bytes.size(), taken, WholeGames::OneByTheBytes), "");
        EXPECT_LE(taken.newGameSaved + taken.playedGameSaved + taken.victoryShown, 1);
        all.newGameSaved |= taken.newGameSaved;
        all.playedGameSaved |= taken.playedGameSaved;
        all.victoryShown |= taken.victoryShown;
    }
    EXPECT_TRUE(all.newGameSaved && all.playedGameSaved && all.victoryShown);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzCorpus, ::testing::ValuesIn(corpusFiles(TRIZELLE_FUZZ_CORPUS)), corpusTestName);

class ScriptCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScriptCorpus, ParsesOrIsRefusedSoundly) {
    const std::string bytes = readBytes(GetParam());
    WorkFolder folder("fuzz-script");
    EXPECT_EQ(parseFuzzedScript(bytesOf(bytes), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCorpus, ::testing::ValuesIn(corpusFiles(TRIZELLE_SCRIPT_CORPUS)), corpusTestName);

class NameCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(NameCorpus, ReadsBackAsTheSameNameBothWays) {
    const std::string bytes = readBytes(GetParam());
    EXPECT_EQ(checkFuzzedFileName(bytesOf(bytes), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Names, NameCorpus, ::testing::ValuesIn(corpusFiles(TRIZELLE_NAME_CORPUS)), corpusTestName);

class OptionsCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(OptionsCorpus, IsTakenOrRefusedSoundly) {
    const std::string bytes = readBytes(GetParam());
    WorkFolder folder("fuzz-options");
    EXPECT_EQ(readFuzzedOptionsFile(bytesOf(bytes), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(OptionsFiles, OptionsCorpus, ::testing::ValuesIn(corpusFiles(TRIZELLE_OPTIONS_CORPUS)), corpusTestName);

class RecordCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(RecordCorpus, IsReadBackOrRefusedSoundly) {
    const std::string bytes = readBytes(GetParam());
    EXPECT_EQ(readFuzzedGameRecord(bytesOf(bytes), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(GameRecords, RecordCorpus, ::testing::ValuesIn(corpusFiles(TRIZELLE_RECORD_CORPUS)), corpusTestName);

}  // namespace
}  // namespace reliability
