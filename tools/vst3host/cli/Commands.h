#pragma once

#include <string>
#include <vector>

// The program's commands; each takes the arguments after its name, prints
// to standard output and answers the exit status. Failures are thrown:
// HostError (status 1) and UsageError (status 2).
int RunInfo(const std::vector<std::string>& args);
int RunParams(const std::vector<std::string>& args);
int RunProcess(const std::vector<std::string>& args);
int RunStateSave(const std::vector<std::string>& args);
int RunStateLoad(const std::vector<std::string>& args);
int RunEditor(const std::vector<std::string>& args);
