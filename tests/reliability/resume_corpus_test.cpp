// The resume record fuzzer's committed inputs, replayed in the ordinary build: each reads soundly.
#include <gtest/gtest.h>

#include <string>

#include "corpus_files.h"
#include "fuzzed_resume_record.h"
#include "work_folder.h"

namespace reliability {
namespace {

class ResumeCorpus : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ResumeCorpus, ReadsSoundly) {
    const std::string bytes = readBytes(GetParam());
    EXPECT_EQ(readFuzzedResumeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Records, ResumeCorpus, ::testing::ValuesIn(corpusFiles(TRIZELLE_RESUME_CORPUS)), corpusTestName);

}  // namespace
}  // namespace reliability
