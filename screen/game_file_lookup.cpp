// Whether a game file exists under a typed name.
#include <filesystem>
#include <system_error>

#include "platform/machine.h"
#include "screen/file_name_dialog.h"

// Only the name exactly as typed counts, relative to the current directory unless it holds a
// directory; a directory is no game file. The system is given the name up to its first zero
// byte, as the loader and the saver give it, and a name that this empties is the dialog's "A".
bool gameFileExists(const FileName& name) {
    const std::string& typed = name.str();
    std::string text = typed.substr(0, typed.find('\0'));
    if (text.empty() && !typed.empty()) text = "A";
    if (text.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(platform::fileNameForReading(text)), error);
}
