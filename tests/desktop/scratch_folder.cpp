// Scratch folders live under the system's temporary folder, one per test, never in the build tree.
#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace desktop_test {

// Makes a uniquely named folder, hands out subfolders of it and removes the whole tree on
// destruction, with helpers that read and write whole files byte for byte. mkdtemp fills in the
// X's within the string itself, so the pattern is the real path afterwards.
ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trizelle-desktop-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not throw for a file that cannot be removed, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::folder(const std::string& name) const {
    const std::filesystem::path inside = path_ / name;
    std::filesystem::create_directories(inside);
    return inside;
}

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, so callers that need content must
    // check for it.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace desktop_test
