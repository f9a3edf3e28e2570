#pragma once

#include "platform/winapi/WinTypes.h"

// Windows, dialogs, controls, menus, message boxes and the message loop.
// Every window belongs to the thread that made it and is used on that thread;
// PostMessageA and PostThreadMessageA may be called from any thread.

// ---- Messages

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// WM_SYSCOMMAND: the close box.
constexpr WPARAM SC_CLOSE = 0xF060;
// WM_NCLBUTTONDOWN: where the press fell.
constexpr WPARAM HTMENU = 5;
// WM_MOUSEWHEEL: one notch, in the high word of wParam.
constexpr int WHEEL_DELTA = 120;

// ---- Window styles

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr DWORD SS_LEFT = 0x0000;
// The text as it is: an '&' marks no mnemonic.
constexpr DWORD SS_NOPREFIX = 0x0080;
// A path too long for the label gives way at its start to "...", so that
// its end (the file or folder's own name) shows.
constexpr DWORD SS_PATHELLIPSIS = 0x8000;

constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// ---- Dialogs

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
// The identifier of labels and group boxes, which have none.
constexpr int IDC_STATIC = -1;

// Creates a modeless dialog from the template that `templateName`
// (MAKEINTRESOURCE of its number) names, owned by parent's top-level window
// (none for the desktop or null); dialogProc gets WM_INITDIALOG with
// initParam before the call returns. Null when there is no such template
// or the dialog was destroyed during WM_INITDIALOG.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                        LPARAM initParam);
// Runs the dialog modally: the owner is disabled, a message loop of its own
// runs until EndDialog, and the dialog is destroyed before the call returns
// EndDialog's result; -1 when the template is missing. A WM_QUIT met on the
// way ends the dialog and is posted again for the loop outside.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Takes the messages of dialog and of its controls: Tab and Shift+Tab move
// the focus between tab stops, Enter sends WM_COMMAND IDOK from the default
// button (or the focused push button), Escape sends IDCANCEL; everything else
// is translated and dispatched. FALSE, doing nothing, for messages of other
// windows.
BOOL IsDialogMessageA(HWND dialog, LPMSG message);
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);

// ---- Windows

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;
// GetClassLongA(window, GCW_ATOM) is 32770 for a dialog.
constexpr int GCW_ATOM = -32;

// The whole screen's window: a dialog made with it as parent has no owner.
HWND GetDesktopWindow();
// Destroys the window's owned windows first, then sends WM_DESTROY to the
// window and after it to its child windows (so a dialog procedure can still
// read its controls on WM_DESTROY).
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
// x, y on the screen for a top-level window, in the parent's client area for
// a child; width and height of the whole window, menu bar included.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Also where another program's or library's window is, for a handle that
// stands for it.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
int GetSystemMetrics(int index);
// The parent of a child window, the owner of a top-level one.
HWND GetParent(HWND window);
DWORD GetClassLongA(HWND window, int index);
LONG GetWindowLongA(HWND window, int index);
// By title (case not regarded) and class name (null: any); windows of this
// program first, then, when a display is attached, top-level windows of
// other programs.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
BOOL SetForegroundWindow(HWND window);
// Answers whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
int GetWindowTextA(HWND window, LPSTR text, int maxCount);
BOOL SetWindowTextA(HWND window, LPCSTR text);

// ---- Messages and the loop

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message of the calling thread; 0 for WM_QUIT, which
// comes once no posted message is left; -1 for an invalid window filter.
BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
// Posts WM_CHAR (WM_SYSCHAR with Alt) for a key message that types a
// character; wParam is the character's code point.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);

// ---- Timers

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// WM_TIMER every elapse milliseconds (10 at the least) for the window (id
// names the timer; the same id again resets it), or, for a null window, a
// thread timer whose new id is the result. A timer with a procedure has
// DispatchMessageA call it in place of a window procedure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);

// ---- Buttons

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WORD BN_CLICKED = 0;

// ---- Edit controls

// wParam 0 and lParam -1 select the whole text; any other range, nothing.
constexpr UINT EM_SETSEL = 0x00B1;
// Told to the parent after the text changed, by the user or WM_SETTEXT.
constexpr WORD EN_CHANGE = 0x0300;

// ---- List boxes

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr LRESULT LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// ---- Combo boxes

constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

// ---- Menus

HMENU LoadMenuA(HINSTANCE instance, LPCSTR menuName);
// The window's menu bar; the old menu stays the caller's.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
BOOL DestroyMenu(HMENU menu);

// Item flags of AppendMenuA. MF_GRAYED shows an item grey and MF_DISABLED
// as it is (a heading); neither can be chosen. MF_DEFAULT shows it bold, as
// the menu's default item.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;

// An empty menu to fill with AppendMenuA and show with TrackPopupMenuEx.
HMENU CreatePopupMenu();
// Appends a command (text with its '&' mnemonic, identifier id) or, with
// MF_SEPARATOR, a line across.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// What a pop-up menu must leave in view: the control it drops from.
struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

// Shows menu with its top-left at x, y of the screen, kept on the screen,
// and tracks it in a message loop of its own until the user chooses an item
// (a click, with the right button too under TPM_RIGHTBUTTON; Enter; its
// mnemonic) or dismisses the menu (Escape, a press outside). With
// TPM_VERTICAL and params it drops from params->rcExclude as a list drops
// from its field: below it, above it when there is no room below, and at
// least as wide. Under TPM_RETURNCMD the answer is the identifier chosen (0
// for none); otherwise it is TRUE when an item was chosen, and WM_COMMAND
// with the identifier goes to owner unless TPM_NONOTIFY. owner is a window
// of ours or, through winapi::WindowOfNative, another library's. An empty
// menu shows nothing. A WM_QUIT met on the way ends the menu and is posted
// again.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);

// ---- Message boxes

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
// No, not Yes, is the default button.
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text (lines split at line feeds) under caption, modal to owner,
// until the user answers. MB_OK: IDOK, whether by OK, Enter, Escape or the
// close box. MB_YESNO: IDYES or IDNO by the buttons, their mnemonics Y and
// N, or Enter on the default button (Yes unless MB_DEFBUTTON2); Escape and
// the close box answer IDNO. 0 with ERROR_INVALID_PARAMETER for another
// type.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- Keys (wParam of WM_KEYDOWN)

constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F2 = 0x71;
constexpr WPARAM VK_F3 = 0x72;
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F5 = 0x74;
constexpr WPARAM VK_F6 = 0x75;
constexpr WPARAM VK_F7 = 0x76;
constexpr WPARAM VK_F8 = 0x77;
constexpr WPARAM VK_F9 = 0x78;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_F11 = 0x7A;
constexpr WPARAM VK_F12 = 0x7B;

// ---- Formatting

// printf-style formatting into at most 1024 bytes, the terminator included
// (the most that the Windows call writes); answers the characters stored.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
