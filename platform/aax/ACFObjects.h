#pragma once

// How many of the module's objects (instances and editors) the host holds,
// which decides whether the module may be unloaded. Each object counts
// itself in and out.
void ACFObjectMade();
void ACFObjectFreed();
int ACFLiveObjects();
