// libFuzzer entry: arbitrary bytes as the player's options file.
#include <cstdint>

#include "fuzz_work_folder.h"
#include "fuzzed_options_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    reliability::enterFuzzWorkFolder(*argc, *argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::abortOnFault(reliability::readFuzzedOptionsFile(data, size));
    return 0;
}
