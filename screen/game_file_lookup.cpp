// Whether a game file exists under a typed name.
#include <filesystem>
#include <system_error>

#include "screen/file_name_dialog.h"

// Only the name exactly as typed counts, relative to the current directory unless it holds a
// directory; a directory is no game file. A zero byte (typed as the first byte of an extended
// key) would cut the name short in the system, so such a name names no file.
bool gameFileExists(const FileName& name) {
    const std::string& text = name.str();
    if (text.empty() || text.find('\0') != std::string::npos) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(text), error);
}
