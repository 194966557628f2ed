// libFuzzer entry: arbitrary bytes as a saved game and as the template must end the game soundly.
#include <cstdint>

#include "fuzz_work_folder.h"
#include "fuzzed_game_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    reliability::enterFuzzWorkFolder(*argc, *argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::abortOnFault(reliability::playFuzzedGameFile(data, size, reliability::WholeGames::OneByTheBytes));
    return 0;
}
