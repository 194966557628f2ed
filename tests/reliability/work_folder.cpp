// A folder of its own for a test, made the current directory, with the template beside the games.
#include "work_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "files/game_file.h"

namespace reliability {

namespace fs = std::filesystem;

// The copy has to come before keep, which reads the bytes back from the new folder and throws if
// the template is not there.
WorkFolder::WorkFolder(const std::string& label) : folder_(label) {
    fs::copy_file(fs::path(TRIZELLE_SOURCE_DIR) / "data" / TemplateFileName, path() / TemplateFileName);
    keep(TemplateFileName);
}

// Keeping a name again replaces the bytes held for it. Give a plain file name without a folder:
// forgetGames looks entries up by file name alone.
void WorkFolder::keep(const std::string& name) { kept_[name] = readBytes(path() / name); }

WorkFolder::~WorkFolder() = default;

// The first pass removes whatever is not kept, subfolders included, and rewrites a kept file only
// when its bytes differ. A folder that has taken a kept name is removed too, and the second pass
// then writes the file again, as it does for kept files the game deleted.
void WorkFolder::forgetGames() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(path())) {
        const auto kept = kept_.find(entry.path().filename().string());
        if (kept == kept_.end() || !entry.is_regular_file())
            fs::remove_all(entry.path());
        else if (readBytes(entry.path()) != kept->second)
            writeBytes(entry.path(), kept->second);
    }
    for (const auto& [name, bytes] : kept_)
        if (!fs::exists(path() / name)) writeBytes(path() / name, bytes);
}

// Files of the same name are overwritten, but others already in the destination stay.
void WorkFolder::copyTo(const fs::path& destination) const {
    fs::create_directories(destination);
    fs::copy(path(), destination, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace reliability
