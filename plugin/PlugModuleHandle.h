#pragma once

#include <string>

// Where the editor finds its pictures: the resources folder of the module
// that holds the plug-in (the VST3 bundle's Contents/Resources, the
// program's resources folder). Set by the module entry before the first
// plug-in is made; left empty, the editor's default resource folder serves.
extern std::string PlugModuleHandle;
