// Arbitrary bytes as what a referee writes to trizelle-engine: the conversation must hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace referee {

// Feeds the bytes to the engine's line reader and conversation, each search bounded to a little
// work: every `go` answered by exactly one `bestmove`, every line written printable and of
// bounded length, nothing crashing. Answers an empty text when all went so, else what went wrong.
std::string checkFuzzedCommands(const std::uint8_t* data, std::size_t size);

}  // namespace referee
