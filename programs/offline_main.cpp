// The entry point of a program built without online play: --online and --join are refused.
#include "control/program.h"

int main(int argc, char** argv) { return runTrizelle(argc, argv, TRIZELLE_PROGRAM); }
