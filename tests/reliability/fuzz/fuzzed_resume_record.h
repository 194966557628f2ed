// Arbitrary bytes as an online game's resume record: read part by part, and written back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Reads the bytes as a resume record. What was read must write out as a sound record that reads
// back the same; a sound record must be the very text it was read from (its line ends aside), and
// the strict reading must take exactly the sound ones; the log read from any first part of the
// bytes must begin the log read from them all. Answers an empty text when all went so, else what
// went wrong.
std::string readFuzzedResumeRecord(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
