// Scratch folders come from mkdtemp, so tests running side by side never share one.
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace testsupport {

// Creates uniquely named folders and deletes them when their object goes, optionally making one
// the current directory meanwhile. Both destructors use error codes, since an exception leaving a
// destructor would end the program. The file helpers work in binary, so CR LF survives unchanged.
ScratchFolder::ScratchFolder(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("trizelle-" + label + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A test may have taken the folder's rights away to see writing fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::folder(const std::string& name) const {
    // An absolute name would replace path_ altogether, so names must be relative.
    const std::filesystem::path inside = path_ / name;
    std::filesystem::create_directories(inside);
    return inside;
}

// previous_ is declared before folder_ and is thus filled first, ahead of the directory change.
CurrentFolder::CurrentFolder(const std::string& label) : previous_(std::filesystem::current_path()), folder_(label) {
    std::filesystem::current_path(folder_.path());
}

// This body runs before folder_ is destroyed, so the process has left the folder when it is
// deleted.
CurrentFolder::~CurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace testsupport
