// The command fuzzer's committed inputs, replayed in the ordinary build: the conversation holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzzed_commands.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TRIZELLE_COMMANDS_CORPUS)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class CommandsCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(CommandsCorpus, ConversationHolds) {
    std::ifstream in(GetParam(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(referee::checkFuzzedCommands(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
}

// A go left unanswered would be a hang for the referee; every input above has one at least.
TEST(CommandsCorpus, EveryGoIsAnswered) {
    const std::string bytes = "go depth 1\ngo\nposition startpos\nstop\ngo nodes 10\n";
    EXPECT_EQ(referee::checkFuzzedCommands(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, CommandsCorpus, ::testing::ValuesIn(inputs()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return info.param.filename().string(); });

}  // namespace
