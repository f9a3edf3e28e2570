#pragma once

// The program's debug texts: formatted into at most 4093 characters, trailing
// white space removed, ended with a carriage return and a line feed, and
// handed to OutputDebugStringA.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
