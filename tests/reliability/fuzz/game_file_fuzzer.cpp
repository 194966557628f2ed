// libFuzzer entry: arbitrary bytes as a saved game and as the template must end the game soundly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzzed_game_file.h"

namespace {
char workFolder[] = "/tmp/trizelle-fuzz-XXXXXX";

void removeWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game reads and writes its files in the current directory: give it one of its own, with
    // the template beside, since a click may land on "Nouvelle partie".
    if (mkdtemp(workFolder) == nullptr || chdir(workFolder) != 0) {
        std::perror("trizelle fuzzer work folder");
        std::abort();
    }
    std::atexit(removeWorkFolder);
    std::filesystem::copy_file(TRIZELLE_SOURCE_DIR "/data/trizel2.ind", "trizel2.ind");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = reliability::playFuzzedGameFile(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "unsound end of the game: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
