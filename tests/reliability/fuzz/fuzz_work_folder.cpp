// The folder of its own in which a fuzzer runs the game, and the end of a run that found a fault.
#include "fuzz_work_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace reliability {
namespace {

// The string is first built by the assignment below, before std::atexit registers the removal, so
// at exit the handler runs while it still exists.
std::string& workFolder() {
    static std::string folder;
    return folder;
}

void removeWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(workFolder(), ignored);
}

}  // namespace

void enterFuzzWorkFolder(int argc, char** argv, bool withTemplate) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("-jobs=")) return;
    std::error_code error;
    // The error_code overload keeps a missing /dev/shm from throwing; one that cannot be written
    // falls back to /tmp as well.
    const bool inMemory = std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0;
    std::string pattern = std::string(inMemory ? "/dev/shm" : "/tmp") + "/trizelle-fuzz-XXXXXX";
    // mkdtemp overwrites the six X in place, so from here on the pattern holds the real folder
    // name.
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("trizelle fuzzer work folder");
        std::abort();
    }
    workFolder() = pattern;
    std::atexit(removeWorkFolder);
    if (withTemplate) std::filesystem::copy_file(TRIZELLE_SOURCE_DIR "/data/trizel2.ind", "trizel2.ind");
}

// std::abort runs no atexit handlers, so the work folder outlives a fault.
void abortOnFault(const std::string& fault) {
    if (fault.empty()) return;
    std::fprintf(stderr, "unsound end: %s\n", fault.c_str());
    std::abort();
}

}  // namespace reliability
