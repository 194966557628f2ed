// Arbitrary bytes loaded as a saved game, saved, loaded back and saved again.
#include "fuzzed_round_trip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_support.h"
#include "in_process_game.h"

namespace reliability {
namespace {

// The bytes pass through files in the current folder: written as the input, loaded, saved, loaded
// again from that save and saved a second time. The two records are compared by the fields a game
// file holds, then the two saves byte by byte. The first step to fail ends the run with its
// reason.
constexpr const char* InputName = "INPUT.IND";
constexpr const char* FirstSave = "ONCE.IND";
constexpr const char* SecondSave = "TWICE.IND";

std::string bytesOf(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string roundTripFuzzedGameFile(const std::uint8_t* data, std::size_t size) {
    {
        // The inner block closes the stream, so the bytes have left its buffer before the loader
        // opens the file.
        std::ofstream file(InputName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    QuietStdout quiet;
    const Outcome loaded = loadSaved(InputName);
    if (std::string fault = verdict("loading the bytes", loaded.status); !fault.empty()) return fault;
    // A refusal that verdict accepts is a good end: there is no game to save.
    if (loaded.status != 0) return {};

    if (const int status = saveState(loaded.state, FirstSave); status != 0)
        return "saving the loaded game ended with status " + std::to_string(status);
    const Outcome again = loadSaved(FirstSave);
    if (again.status != 0) return "the saved game does not load back: status " + std::to_string(again.status);
    if (std::string d = storedDifferences(loaded.state, again.state); !d.empty()) return "the saved game loads back as another: " + d;
    if (const int status = saveState(again.state, SecondSave); status != 0)
        return "saving the game loaded back ended with status " + std::to_string(status);
    if (bytesOf(FirstSave) != bytesOf(SecondSave)) return "the game loaded back does not save byte for byte";
    // Only a run that got this far removes its saves; an earlier return leaves them in the folder.
    std::filesystem::remove(FirstSave);
    std::filesystem::remove(SecondSave);
    return {};
}

}  // namespace reliability
