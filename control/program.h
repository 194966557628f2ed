// The program's run, as every build's entry point starts it once it has chosen how rooms are carried.
#pragma once

// Answers --help and --version, or runs the game on the machine linked in; the exit status.
// `program` names the program as it is typed.
int runTrizelle(int argc, char** argv, const char* program);
