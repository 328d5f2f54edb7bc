#include "lintel/shell/program.h"

int main(int argc, char** argv) { return platform::RunNative(lintel::LintelProgram(), argc, argv); }
