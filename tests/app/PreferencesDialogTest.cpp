#include <gtest/gtest.h>

#include "app/PreferencesResource.h"
#include "app/ResourceIds.h"
#include "platform/winapi/Windows.h"

namespace {

// ---- The template

struct Item {
  int id;
  const char* className;
  const char* text;
  int x, y, cx, cy;
  DWORD style;
};

constexpr DWORD kCombo = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr int kNone = 65535;

const Item kItems[] = {
    // id                      class       text                    left top  w    h    style
    {IDOK, "Button", "OK", 110, 285, 50, 14, kDefault},
    {IDC_APPLY, "Button", "Apply", 54, 285, 50, 14, kPush},
    {IDCANCEL, "Button", "Cancel", 166, 285, 50, 14, kPush},
    {IDC_DRIVER_TYPE, "ComboBox", "", 20, 35, 100, 100, kCombo},
    {kNone, "Static", "Driver Type", 22, 25, 38, 8, kLabel},
    {IDC_INPUT_DEVICE, "ComboBox", "", 20, 65, 100, 200, kCombo},
    {kNone, "Static", "Input Device", 20, 55, 42, 8, kLabel},
    {IDC_OUTPUT_DEVICE, "ComboBox", "", 20, 95, 100, 200, kCombo},
    {kNone, "Static", "Output Device", 20, 85, 47, 8, kLabel},
    {IDC_IO_VECTOR_SIZE, "ComboBox", "", 135, 35, 65, 100, kCombo},
    {kNone, "Static", "IO Vector Size", 137, 25, 46, 8, kLabel},
    {IDC_SIGNAL_VECTOR_SIZE, "ComboBox", "", 135, 65, 65, 100, kCombo},
    {kNone, "Static", "Signal Vector Size", 135, 55, 58, 8, kLabel},
    {IDC_SAMPLING_RATE, "ComboBox", "", 135, 95, 65, 200, kCombo},
    {kNone, "Static", "Sampling Rate", 135, 85, 47, 8, kLabel},
    {kNone, "Button", "Audio Device Settings", 5, 10, 210, 170, kGroup},
    {IDC_DRIVER_SETUP, "Button", "ASIO Config...", 135, 155, 65, 14, kPush},
    {IDC_INPUT_CHANNEL_1, "ComboBox", "", 20, 125, 40, 200, kCombo},
    {kNone, "Static", "Input 1 (L)", 20, 115, 33, 8, kLabel},
    {IDC_INPUT_CHANNEL_2, "ComboBox", "", 65, 126, 40, 200, kCombo},
    {kNone, "Static", "Input 2 (R)", 65, 115, 34, 8, kLabel},
    {IDC_OUTPUT_CHANNEL_1, "ComboBox", "", 20, 155, 40, 200, kCombo},
    {kNone, "Static", "Output 1 (L)", 20, 145, 38, 8, kLabel},
    {IDC_OUTPUT_CHANNEL_2, "ComboBox", "", 65, 155, 40, 200, kCombo},
    {kNone, "Static", "Output 2 (R)", 65, 145, 40, 8, kLabel},
    {kNone, "Button", "MIDI Device Settings", 5, 190, 210, 85, kGroup},
    {IDC_MIDI_OUTPUT_DEVICE, "ComboBox", "", 15, 250, 100, 200, kCombo},
    {kNone, "Static", "Output Device", 15, 240, 47, 8, kLabel},
    {IDC_MIDI_INPUT_DEVICE, "ComboBox", "", 15, 220, 100, 200, kCombo},
    {kNone, "Static", "Input Device", 15, 210, 42, 8, kLabel},
    {kNone, "Static", "Input Channel", 125, 210, 45, 8, kLabel},
    {IDC_MIDI_INPUT_CHANNEL, "ComboBox", "", 125, 220, 50, 200, kCombo},
    {kNone, "Static", "Output Channel", 125, 240, 50, 8, kLabel},
    {IDC_MIDI_OUTPUT_CHANNEL, "ComboBox", "", 125, 250, 50, 200, kCombo},
    {IDC_MONO_INPUT, "Button", "Mono Input", 135, 127, 56, 8, kCheck},
};

TEST(PreferencesResource, TheDialogAndIts35ItemsInTemplateOrder) {
  const winapi::DialogTemplate dialog = PreferencesDialogTemplate();
  EXPECT_EQ(dialog.style,
            static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                               DS_CENTER | DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK));
  EXPECT_EQ(dialog.exStyle, 0u);
  EXPECT_EQ(dialog.caption, "Preferences");
  EXPECT_EQ(dialog.menu, 0);
  EXPECT_EQ(dialog.x, 0);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.cx, 223);
  EXPECT_EQ(dialog.cy, 309);
  EXPECT_EQ(dialog.fontName, "MS Sans Serif");
  EXPECT_EQ(dialog.pointSize, 8);
  ASSERT_EQ(dialog.items.size(), 35u);
  for (size_t i = 0; i < dialog.items.size(); ++i) {
    const winapi::DialogItemTemplate& item = dialog.items[i];
    const Item& expected = kItems[i];
    EXPECT_EQ(static_cast<WORD>(item.id), expected.id) << "item " << i + 1;
    EXPECT_EQ(item.className, expected.className) << "item " << i + 1;
    EXPECT_EQ(item.text, expected.text) << "item " << i + 1;
    EXPECT_EQ(item.x, expected.x) << "item " << i + 1;
    EXPECT_EQ(item.y, expected.y) << "item " << i + 1;
    EXPECT_EQ(item.cx, expected.cx) << "item " << i + 1;
    EXPECT_EQ(item.cy, expected.cy) << "item " << i + 1;
    EXPECT_EQ(item.style, expected.style) << "item " << i + 1;
    EXPECT_EQ(item.exStyle, 0u) << "item " << i + 1;
  }
}

}  // namespace
