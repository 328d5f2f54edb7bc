/*
 * Hands the launcher's program and the command line to the platform.
 */
#include "launcher/launcher.h"

int main(int argc, char** argv) { return platform::RunNative(launcher::launcher_program(), argc, argv); }
