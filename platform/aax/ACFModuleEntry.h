#pragma once

// Hands the module's handle to DllMain once, before the first entry point
// does its work, and again with kDllProcessDetach when the file is
// unloaded. Every entry point calls it first: done at load time instead, it
// could run before the module's own globals are made.
void ACFAttachModule();
