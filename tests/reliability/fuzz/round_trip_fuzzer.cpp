// libFuzzer entry: arbitrary bytes that load as a saved game must save and load back as that game.
#include <cstdint>

#include "fuzz_work_folder.h"
#include "fuzzed_round_trip.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    reliability::enterFuzzWorkFolder(*argc, *argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::abortOnFault(reliability::roundTripFuzzedGameFile(data, size));
    return 0;
}
