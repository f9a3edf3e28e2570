#pragma once

#include <functional>
#include <string>

#include "platform/graphics/Surface.h"

class BrivoxAxebench;

// What the program's window tests compare the screen with.

// The editor as it draws itself without a window, at preset 0, its pictures
// from the resources folder.
gfx::Surface HeadlessEditor(const std::string& resources);
// The same once prepare has brought the new plug-in where the test wants it.
gfx::Surface HeadlessEditor(const std::string& resources,
                            const std::function<void(BrivoxAxebench&)>& prepare);
// How many pixels of the area at left, top of shot differ in colour from
// picture.
int DifferingPixels(const gfx::Surface& shot, int left, int top, const gfx::Surface& picture);
