// libFuzzer entry: arbitrary bytes as an online game's resume record must read soundly.
#include <cstdint>

#include "fuzz_work_folder.h"
#include "fuzzed_resume_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::abortOnFault(reliability::readFuzzedResumeRecord(data, size));
    return 0;
}
