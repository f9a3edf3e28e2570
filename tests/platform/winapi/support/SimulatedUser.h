#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// Plays the user on the model for the tests. Every action enters as the
// input that a real mouse or keyboard would give, posted to the thread's
// queue, so it reaches the program through its own message loop
// (IsDialogMessageA included). An action of several steps (open a list,
// then pick from it) takes its later steps when the loop next runs dry, as
// a user waits for the screen.
//
// Nothing happens until a loop takes the input: the program's own, a modal
// dialog's, or RunUntilIdle.

// A press and release of the left button at x, y of the window's client
// area.
void ClickAt(HWND window, int x, int y);
// A click in the middle of a control (or any window).
void Click(HWND window);
// Two clicks at x, y of the window's client area that make a double click.
void DoubleClickAt(HWND window, int x, int y);
// Opens the combo box's list with a click and clicks entry index in it.
void ChooseComboItem(HWND combo, int index);
// A key on the window that has the keyboard in window's top-level window;
// the text typed comes from the key (a letter, a digit, Space).
void PressKey(HWND window, WPARAM key, bool shift = false, bool ctrl = false, bool alt = false);
// Types text, printable ASCII, a key a character, with Shift where a US
// keyboard needs it.
void TypeText(HWND window, const std::string& text);
// Opens the menu on window's menu bar that holds the command and clicks the
// command.
void PickMenuItem(HWND window, UINT command);
// The close box of a top-level window.
void ClickCloseBox(HWND window);

// Runs action when the thread's loop next runs dry, after earlier ones.
void WhenIdle(std::function<void()> action);
// Serves the thread's messages as a program's loop would (each to the
// dialog it belongs to first) until nothing is left to do. A WM_QUIT met is
// posted again and ends the run.
void RunUntilIdle();

// Read-back beside what the Win32 calls tell: a window's controls in
// creation (tab) order.
std::vector<HWND> ChildWindows(HWND window);
// The texts of a combo box's list, in order, as the user reads them.
std::vector<std::string> ComboItems(HWND combo);

// Answers MessageBoxA in place of the user, without a window: it sees the
// owner, text, caption and type and gives the result. An empty hook lets
// message boxes show again. (Both hooks go through winapi::Hooks.)
using MessageBoxHook =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Takes the texts of OutputDebugStringA as they are given, line ends and
// all, in place of standard error. An empty hook sends them there again.
using DebugOutputHook = std::function<void(const char* text)>;
void SetDebugOutputHook(DebugOutputHook hook);

// The screen's size while no display is attached.
void SetScreenSize(int width, int height);

}  // namespace winapi
