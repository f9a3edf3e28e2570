#pragma once

#include <string>
#include <vector>

// A plug-in's component state as a file of its raw bytes. Both throw
// HostError when the file cannot be read or written.
std::vector<unsigned char> ReadStateFile(const std::string& path);
void WriteStateFile(const std::string& path, const std::vector<unsigned char>& bytes);
