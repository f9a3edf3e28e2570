#pragma once

#include "platform/rtas/RTAS.h"

// Registers a view name with its creator for the whole file; a name
// registered again gets the new creator.
void RegisterCustomView(const char* name, CustomViewCreator creator);
// Null for a name never registered.
CustomViewCreator FindCustomView(const char* name);
