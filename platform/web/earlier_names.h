// The names under which earlier versions of the page kept the game's files.
#pragma once

#include <string_view>

namespace web {

// Earlier versions handed the system a name's code page 437 bytes as they are, and the browser's
// file system read them as UTF-8 its own way: a byte of the upper half took the next one to
// three bytes with it, so that many names came to one stored name, and names up to 16 bytes took
// them even from past the end of the name, where the stored name depended on whatever lay in
// memory there. True when the name's stored name came from its own bytes alone, so that handing
// the system the same bytes again finds it.
bool earlierNameIsItsOwn(std::string_view name);

}  // namespace web
