// Arbitrary bytes as the name of a game file, both ways between the game and the page's storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// The bytes as a name the file-name dialog typed: the page's storage names it by text that reads
// back as exactly those bytes, so that no two names share a stored game, and a game exported
// under that text comes back under the same name. The bytes as the name of a file chosen for the
// import: refused, or kept as a name the dialog can type, which the page names and reads back as
// itself. Answers an empty text when all went so, else what went wrong.
std::string checkFuzzedFileName(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
