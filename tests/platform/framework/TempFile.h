#pragma once

#include <string>

// A file name in the test temporary folder, unique to the running test.
std::string TempFile(const char* suffix);
