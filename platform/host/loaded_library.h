// Libraries that are loaded on first use, so that the programs start quickly and run without them.
#pragma once

#include <dlfcn.h>

// A function of the library whose handle the source file's own `Library()` gives.
#define LOADED(name) reinterpret_cast<decltype(&name)>(dlsym(Library(), #name))
