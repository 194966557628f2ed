// libFuzzer entry: arbitrary bytes as a game record file.
#include <cstdint>

#include "fuzz_work_folder.h"
#include "fuzzed_game_record.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    reliability::enterFuzzWorkFolder(*argc, *argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::abortOnFault(reliability::readFuzzedGameRecord(data, size));
    return 0;
}
