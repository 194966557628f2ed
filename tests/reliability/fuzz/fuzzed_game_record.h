// Arbitrary bytes as a game record file: read strictly, accepted as the same text or refused soundly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Reads the bytes as a game record. An accepted record must write back as the very same bytes and
// follow its line of play to the end; a refusal names a line of the text (or the one after its
// last, for a record cut short) and says why, and the text before that line is no record refused
// any earlier. Answers an empty text when all went so, else what went wrong.
std::string readFuzzedGameRecord(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
