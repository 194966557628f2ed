// libFuzzer entry: arbitrary bytes as what a referee writes to trizelle-engine.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzed_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = referee::checkFuzzedCommands(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
