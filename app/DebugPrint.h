#pragma once

// The program's debug texts, formatted as printf does. Where they go
// depends on the system: on Linux they are cut at 4093 characters, lose
// their trailing white space, end with a carriage return and a line feed and
// go to OutputDebugStringA; the macOS variant prints them on standard output
// as they are.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
