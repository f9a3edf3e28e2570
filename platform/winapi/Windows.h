#pragma once

// Everything the Win32-style layer offers a program, in one include.
#include "platform/winapi/CommonControls.h"
#include "platform/winapi/CommonDialogs.h"
#include "platform/winapi/ShellFolders.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WinUser.h"
