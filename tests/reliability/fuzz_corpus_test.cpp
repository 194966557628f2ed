// The fuzzer's committed inputs, replayed in the ordinary build: each must end the game soundly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzzed_game_file.h"
#include "work_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(TRIZELLE_FUZZ_CORPUS))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzCorpus, EndsTheGameSoundly) {
    const std::string bytes = readBytes(GetParam());
    WorkFolder folder("fuzz-corpus");
    EXPECT_EQ(playFuzzedGameFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzCorpus, ::testing::ValuesIn(corpus()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace reliability
