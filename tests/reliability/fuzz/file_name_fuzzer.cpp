// libFuzzer entry: arbitrary bytes as the name of a game file, typed in the game or chosen for the page's import.
#include <cstdint>

#include "fuzz_work_folder.h"
#include "fuzzed_file_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::abortOnFault(reliability::checkFuzzedFileName(data, size));
    return 0;
}
