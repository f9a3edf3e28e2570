#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// What a program on this platform needs beside the Win32 calls: the display
// its windows show on, the native windows behind them, and descriptors its
// message loop serves.

// Shows every window of the model on the X display ($DISPLAY) from now on
// and takes the user's mouse and keyboard from it; false, with the reason,
// when the display cannot be opened (the model then runs on unseen). Until
// this is called, and after DetachX11Display, nothing is shown and
// GetSystemMetrics tells the default screen.
bool AttachX11Display(std::string* pError = nullptr);
void DetachX11Display();

// The X window that fills the client area of window's top-level window,
// below its menu bar, for another library's window (an editor's surface) to
// be a child of: it follows the client area's size and sits in the window
// whenever the window is on screen. 0 without a display.
unsigned long ClientAreaNativeWindow(HWND window);
// The other way round: the top-level window of ours that shows the X window
// native or holds it (an editor's surface in a client area), else a handle
// that stands for native, another library's or program's window, so that it
// can own our menus and dialogs. Null without a display.
HWND WindowOfNative(unsigned long native);
// Whether AttachX11Display has put the model on a display.
bool X11DisplayAttached();

// For windows of ours that live on another program's run loop (a plug-in
// editor's pop-ups in a host), which calls in whenever one of the
// descriptors is readable and at its timers' pace: the descriptors of the
// calling thread's loop (*pReady tells whether events have arrived already,
// leaving no trace on them), and one turn of that loop that serves all
// there is without waiting, each message offered to IsDialogMessageA of its
// dialog first, as a program's loop does.
std::vector<int> MessageLoopDescriptors(bool* pReady);
void ServeMessagesWithoutWaiting();

// Has the calling thread's message loop call onReadable, between messages,
// whenever fd has something to read (another library's X connection, say).
// Answers an id for StopWatching.
int WatchReadable(int fd, std::function<void()> onReadable);
void StopWatching(int watch);

}  // namespace winapi
