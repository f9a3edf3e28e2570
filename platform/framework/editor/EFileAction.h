#pragma once

// What a file prompt asks for: an existing file to open, or a file name to save to.
enum EFileAction { kFileOpen = 0, kFileSave = 1 };
