// Arbitrary bytes as the player's options file: read line by line, taken or refused soundly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Reads the bytes as an options file, as text and as a file "options" in the current folder.
// A refusal must be one line that names the file and a line of the text, every line before it
// being taken; an options file never asks for the usage or the version, nor sets the pace.
// Reading the text from a stream, with CR LF line ends, or from the file must give the same
// options or the same refusal; a text beyond the size bound must be refused as too large.
// Answers an empty text when all went so, else what went wrong.
std::string readFuzzedOptionsFile(const std::uint8_t* data, std::size_t size);

}  // namespace reliability
