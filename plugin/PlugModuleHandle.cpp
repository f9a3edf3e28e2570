/*
 * Defines the shared resources-folder path, empty until a module entry sets it.
 */
#include "plugin/PlugModuleHandle.h"

std::string PlugModuleHandle;
