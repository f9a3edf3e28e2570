// The macOS variant's dialogs and menu as the layer makes them from the
// registered records, and CenterWindow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MacProgramKit.h"
#include "WinapiTestKit.h"
#include "app/ResourceIds.h"
#include "app/macos/AppResources.h"
#include "platform/winapi/ButtonBehavior.h"
#include "platform/winapi/ComboBoxBehavior.h"
#include "platform/winapi/StaticBehavior.h"

namespace {

// left,top widthxheight
std::string Show(const RECT& r) {
  // Width and height come from the edges, so {10,20,110,70} shows as "10,20 100x50".
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Each test starts from ModelTest's fresh state and then registers the app's dialog and menu
// records.
class AppResourcesTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    RegisterAppResources();
  }

  // The registered dialog, as the program's builders make it.
  HWND Create(int id, ScriptedDialog& script) {
    // The creation parameter carries the script's address to ScriptedDialog::Procedure. The tests
    // read that script's commands back later.
    const LPARAM parameter = reinterpret_cast<LPARAM>(&script);
    return SWELL_CreateDialog(SWELL_DialogResources, id, nullptr, &ScriptedDialog::Procedure,
                              parameter);
  }
  // A client rectangle always starts at 0,0, so only its size tells anything.
  static std::string ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return Show(client);
  }
};

}  // namespace

TEST_F(AppResourcesTest, TheRecordsStandInFrontOfTheListsOnce) {
  // This is a second registration after the one in SetUp. The checks on next below fail if it
  // links the records into the lists again.
  RegisterAppResources();
  // Preferences heads the dialog list and the main dialog follows it, so each record is linked in
  // front of the one before.
  const SwellDialogResource* preferences = SWELL_DialogResources;
  ASSERT_NE(preferences, nullptr);
  const SwellDialogResource* main = preferences->next;
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(preferences->id, IDD_PREFERENCES);
  EXPECT_EQ(main->id, IDD_MAIN);
  EXPECT_EQ(main->next, nullptr) << "nothing was registered before";
  // Flipped, controls as wide as their records say.
  EXPECT_EQ(preferences->windowFlags, 12);
  EXPECT_EQ(main->windowFlags, 12);
  // The menu list likewise holds a single record, the main menu's.
  ASSERT_NE(SWELL_MenuResources, nullptr);
  EXPECT_EQ(SWELL_MenuResources->id, IDR_MAIN_MENU);
  EXPECT_EQ(SWELL_MenuResources->next, nullptr);
}

TEST_F(AppResourcesTest, TheMainDialogIsTheEditorsSizeWithoutControls) {
  ScriptedDialog script;
  const HWND main = Create(IDD_MAIN, script);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(TextOf(main), "BrivoxAxebench");
  // The record gives the main dialog only its title and a 728x609 client area, and no child
  // windows.
  EXPECT_EQ(ClientOf(main), "0,0 728x609");
  EXPECT_TRUE(winapi::ChildWindows(main).empty());
}

TEST_F(AppResourcesTest, ThePreferencesDialogHasItsControlsInListOrderAndOkAsDefault) {
  // Each row below gives a control's class atom, the style bits that pick its kind, its text, its
  // id and its rectangle relative to the dialog. The rows are in the order the dialog makes its
  // children.
  constexpr ATOM kButton = winapi::ButtonBehavior::kAtom;
  constexpr ATOM kStatic = winapi::StaticBehavior::kAtom;
  constexpr ATOM kCombo = winapi::ComboBoxBehavior::kAtom;
  constexpr DWORD kGroup = BS_GROUPBOX;
  constexpr DWORD kPush = BS_PUSHBUTTON;
  constexpr DWORD kCheck = BS_AUTOCHECKBOX;
  constexpr DWORD kList = CBS_DROPDOWNLIST;
  struct Row {
    ATOM atom;
    DWORD type;
    const char* text;
    int id;
    int left, top, width, height;  // a combo box's height is its own: 0 here
  };
  // Points are pixels.
  const Row rows[] = {
      {kButton, kGroup, "Audio Settings", IDC_STATIC, 5, 10, 300, 230},
      {kStatic, SS_LEFT, "Driver Type", IDC_STATIC, 20, 32, 60, 20},
      {kCombo, kList, "", IDC_DRIVER_TYPE, 20, 50, 150, 0},
      {kStatic, SS_LEFT, "Input Device", IDC_STATIC, 20, 75, 80, 20},
      {kCombo, kList, "", IDC_INPUT_DEVICE, 20, 90, 150, 0},
      {kStatic, SS_LEFT, "Output Device", IDC_STATIC, 20, 115, 80, 20},
      {kCombo, kList, "", IDC_OUTPUT_DEVICE, 20, 130, 150, 0},
      {kStatic, SS_LEFT, "In 1 (L)", IDC_STATIC, 20, 155, 90, 20},
      {kCombo, kList, "", IDC_INPUT_CHANNEL_1, 20, 170, 46, 0},
      {kStatic, SS_LEFT, "In 2 (R)", IDC_STATIC, 75, 155, 90, 20},
      {kCombo, kList, "", IDC_INPUT_CHANNEL_2, 75, 170, 46, 0},
      {kButton, kCheck, "Mono", IDC_MONO_INPUT, 125, 128, 56, 100},
      {kStatic, SS_LEFT, "Out 1 (L)", IDC_STATIC, 20, 195, 60, 20},
      {kCombo, kList, "", IDC_OUTPUT_CHANNEL_1, 20, 210, 46, 0},
      {kStatic, SS_LEFT, "Out 2 (R)", IDC_STATIC, 75, 195, 60, 20},
      {kCombo, kList, "", IDC_OUTPUT_CHANNEL_2, 75, 210, 46, 0},
      {kStatic, SS_LEFT, "IO Vector Size", IDC_STATIC, 200, 32, 80, 20},
      {kCombo, kList, "", IDC_IO_VECTOR_SIZE, 200, 50, 90, 0},
      {kStatic, SS_LEFT, "Signal Vector Size", IDC_STATIC, 200, 75, 100, 20},
      {kCombo, kList, "", IDC_SIGNAL_VECTOR_SIZE, 200, 90, 90, 0},
      {kStatic, SS_LEFT, "Sampling Rate", IDC_STATIC, 200, 115, 80, 20},
      {kCombo, kList, "", IDC_SAMPLING_RATE, 200, 130, 90, 0},
      {kButton, kPush, "Audio Midi Setup...", IDC_DRIVER_SETUP, 180, 170, 110, 40},
      {kButton, kGroup, "MIDI Settings", IDC_STATIC, 5, 255, 300, 120},
      {kStatic, SS_LEFT, "Input Device", IDC_STATIC, 20, 275, 100, 20},
      {kCombo, kList, "", IDC_MIDI_INPUT_DEVICE, 20, 293, 150, 0},
      {kStatic, SS_LEFT, "Output Device", IDC_STATIC, 20, 320, 100, 20},
      {kCombo, kList, "", IDC_MIDI_OUTPUT_DEVICE, 20, 338, 150, 0},
      {kStatic, SS_LEFT, "Input Channel", IDC_STATIC, 200, 275, 100, 20},
      {kCombo, kList, "", IDC_MIDI_INPUT_CHANNEL, 200, 293, 90, 0},
      {kStatic, SS_LEFT, "Output Channel", IDC_STATIC, 200, 320, 100, 20},
      {kCombo, kList, "", IDC_MIDI_OUTPUT_CHANNEL, 200, 338, 90, 0},
      {kButton, BS_DEFPUSHBUTTON, "OK", IDOK, 192, 383, 50, 20},
      {kButton, kPush, "Apply", IDC_APPLY, 132, 383, 50, 20},
      {kButton, kPush, "Cancel", IDCANCEL, 252, 383, 50, 20},
  };
  ScriptedDialog script;
  const HWND dialog = Create(IDD_PREFERENCES, script);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), "Preferences");
  EXPECT_EQ(ClientOf(dialog), "0,0 320x420");
  const std::vector<HWND> controls = winapi::ChildWindows(dialog);
  // There is one control per row, so a missing or extra control fails here, before the loop
  // indexes rows.
  ASSERT_EQ(controls.size(), 35u);
  for (size_t i = 0; i < controls.size(); ++i) {
    const Row& row = rows[i];
    const DWORD style = static_cast<DWORD>(GetWindowLongA(controls[i], GWL_STYLE));
    // A combo box keeps its kind in the two low style bits, so 3 masks out CBS_DROPDOWNLIST.
    // Buttons and statics are masked with BS_TYPEMASK.
    const DWORD typeMask = row.atom == kCombo ? 3 : BS_TYPEMASK;
    // Failure messages carry i + 1, the 1-based row of the control that failed.
    EXPECT_EQ(GetClassLongA(controls[i], GCW_ATOM), row.atom) << i + 1;
    EXPECT_EQ(style & typeMask, row.type) << i + 1;
    EXPECT_EQ(TextOf(controls[i]), row.text) << i + 1;
    // Both sides are cut to a WORD, so a negative id such as IDC_STATIC matches the value stored
    // for it.
    EXPECT_EQ(static_cast<WORD>(GetWindowLongA(controls[i], GWL_ID)), static_cast<WORD>(row.id))
        << i + 1;
    // A control's place in the dialog; where a combo box's field ends is
    // the layer's.
    const RECT dialogRect = RectOf(dialog);
    RECT place = RectOf(controls[i]);
    // The control's rectangle is made relative to the dialog. For a combo box (row height 0) the
    // bottom is set to its top, so only left, top and width count. For example, a combo at 20,50
    // that is 150 wide shows as "20,50 150x0".
    place = RECT{place.left - dialogRect.left, place.top - dialogRect.top,
                 place.right - dialogRect.left,
                 row.height ? place.bottom - dialogRect.top : place.top - dialogRect.top};
    EXPECT_EQ(Show(place),
              Show(RECT{row.left, row.top, row.left + row.width, row.top + row.height}))
        << i + 1 << " " << row.text;
  }
  // Enter is OK's.
  ShowWindow(dialog, SW_SHOW);
  // Enter must go to the default push button. OK is the only BS_DEFPUSHBUTTON row, so the last
  // command the script records is IDOK.
  winapi::PressKey(dialog, VK_RETURN);
  winapi::RunUntilIdle();
  ASSERT_FALSE(script.commands.empty());
  EXPECT_EQ(script.commands.back().first, IDOK);
}

TEST_F(AppResourcesTest, TheMenuHasFileAndHelp) {
  // The expected string lists each submenu's title followed by its items in brackets, each item
  // written as text=id.
  const HMENU menu = SWELL_LoadMenu(SWELL_MenuResources, IDR_MAIN_MENU);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(DescribeMenu(menu), "&File [Preferences...=40006 &Quit=40007] &Help [&About=40005]");
  DestroyMenu(menu);
}

TEST_F(AppResourcesTest, CenterWindowCentresAWindowOrTheWindowOfAViewAndLeavesTheSize) {
  ScriptedDialog script;
  const HWND main = Create(IDD_MAIN, script);
  ScriptedDialog otherScript;
  const HWND other = Create(IDD_PREFERENCES, otherScript);
  // The dialog's first child is a view inside the Preferences window. Centring the view must move
  // that window, other, and not the view.
  const HWND view = winapi::ChildWindows(other).front();
  struct Row {
    const char* name;
    HWND handle;
    HWND moved;
  };
  const Row rows[] = {{"a window", main, main}, {"a view", view, other}};
  for (const Row& row : rows) {
    // Each case first puts the window at 3,4 with size 320x200 and then centres it. The expected
    // 480,412 rectangle keeps the 320x200 size, so only the origin moves, and the window that was
    // not centred must keep its rectangle.
    MoveWindow(row.moved, 3, 4, 320, 200, FALSE);
    const RECT otherBefore = RectOf(row.moved == main ? other : main);
    CenterWindow(row.handle);
    EXPECT_EQ(Show(RectOf(row.moved)), Show(RECT{480, 412, 800, 612})) << row.name;
    EXPECT_EQ(Show(RectOf(row.moved == main ? other : main)), Show(otherBefore)) << row.name;
  }
  const RECT before = RectOf(main);
  // A null handle gives nothing to centre, so the main window stays where the last row left it.
  CenterWindow(nullptr);
  EXPECT_EQ(Show(RectOf(main)), Show(before));
}
