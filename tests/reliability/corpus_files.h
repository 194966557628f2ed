// The fuzzers' committed inputs as test parameters: the files of a corpus folder, a name for each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace reliability {

// The regular files of `folder`, in name order.
std::vector<std::filesystem::path> corpusFiles(const char* folder);
// The file's stem, with every character a test name may not hold made '_'.
std::string corpusTestName(const ::testing::TestParamInfo<std::filesystem::path>& info);

}  // namespace reliability
