// The name under which a game file is known to the operating system.
#include "files/system_file_name.h"

std::string systemFileName(const FileName& fileName) {
    const std::string& typed = fileName.str();
    std::string name = typed.substr(0, typed.find('\0'));
    if (name.empty() && !typed.empty()) return "A";
    return name;
}
