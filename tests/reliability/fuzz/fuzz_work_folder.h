// The folder of its own in which a fuzzer runs the game, and the end of a run that found a fault.
#pragma once

#include <string>

namespace reliability {

// Makes a fresh folder the current directory, removed when the fuzzer ends; memory-backed where
// the system has such a folder, since every save syncs its file to the disk. With `withTemplate`
// it holds the template, as the game's folder does. The process that only starts and watches the
// fuzzing processes of libFuzzer's -jobs mode (its arguments hold -jobs=) stays where it is,
// since the logs of those processes are written in its current directory.
void enterFuzzWorkFolder(int argc, char** argv, bool withTemplate);

// Stops the fuzzer on a fault (an empty text is none), so that it keeps the input.
void abortOnFault(const std::string& fault);

}  // namespace reliability
