// The desktop tests' scratch folders, named after them, and the file helpers that go with them.
#pragma once

#include "tests/support/scratch_folder.h"

namespace desktop_test {

class ScratchFolder : public testsupport::ScratchFolder {
public:
    ScratchFolder() : testsupport::ScratchFolder("desktop") {}
};

using testsupport::readFile;
using testsupport::writeFile;

}  // namespace desktop_test
