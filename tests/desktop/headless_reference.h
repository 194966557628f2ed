// Reference pictures and files from trizelle-headless, played with the same actions as the real game.
#pragma once

#include <filesystem>
#include <string>

namespace desktop_test {

// Runs trizelle-headless in `folder` (given a copy of the template) on `script`; its exit status.
int runHeadless(const std::filesystem::path& folder, const std::string& script);

// Puts a copy of the template game file in `folder`.
void copyTemplate(const std::filesystem::path& folder);

}  // namespace desktop_test
