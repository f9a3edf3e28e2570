#pragma once

#include <string>

// The folder of the editor's pictures that came with the program:
// "resources" beside the program's file, wherever it was installed or built.
std::string ProgramResourcesFolder();
