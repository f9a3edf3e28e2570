#pragma once

#include <string>

#include "platform/graphics/Surface.h"

// What the program's window tests compare the screen with.

// The editor as it draws itself without a window, at preset 0, its pictures
// from the resources folder.
gfx::Surface HeadlessEditor(const std::string& resources);
// How many pixels of the area at left, top of shot differ in colour from
// picture.
int DifferingPixels(const gfx::Surface& shot, int left, int top, const gfx::Surface& picture);
