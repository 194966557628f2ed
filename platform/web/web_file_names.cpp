// The game's file names in the browser's file system, whose names are text: each byte as the
// character it shows, and the stored name of an earlier version of the page read where only it is there.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "platform/web/earlier_names.h"

namespace platform {

namespace {

bool present(const std::string& name) {
    struct stat found;
    return ::stat(name.c_str(), &found) == 0;
}

}  // namespace

std::string fileNameForWriting(std::string_view name) { return codePage437Text(name); }

// A name of printable ASCII is its own stored name in every version. Another one whose earlier
// stored name is there and its own name is not was saved by an earlier version: under this name,
// or under one that came to the same stored name, as that version kept them all in one.
std::string fileNameForReading(std::string_view name) {
    std::string written = fileNameForWriting(name);
    if (written == name || present(written) || !web::earlierNameIsItsOwn(name)) return written;
    std::string earlier(name);
    return present(earlier) ? earlier : written;
}

}  // namespace platform
