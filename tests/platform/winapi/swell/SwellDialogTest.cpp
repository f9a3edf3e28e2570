// Dialogs from resource records: the window, its controls from a list in
// points, and the window flags that change how the list is read.

#include <string>
#include <vector>

#include "WinapiTestKit.h"
#include "platform/graphics/Font.h"
#include "platform/winapi/ButtonBehavior.h"
#include "platform/winapi/ComboBoxBehavior.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/StaticBehavior.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WindowPainter.h"
#include "platform/winapi/Windows.h"
#include "platform/winapi/swell/SwellDialogs.h"
#include "platform/winapi/swell/SwellMenus.h"

namespace {

// Command ids used by the records; kPreferences is both the dialog record's id and the id the
// create calls look up, so the lookup finds that record.
constexpr int kDriverType = 40008;
constexpr int kMono = 40023;
constexpr int kPreferences = 40002;

// What a test dialog's builder makes: the list, at a scale and offset, sized
// to fit unless the window flags say otherwise, as the program's builders
// ask.
struct BuilderScript {
  // Records go to SWELL_GenerateDialogFromList in this order, and the tests read the made controls
  // back in the same order.
  std::vector<SwellControl> controls;
  float scale[2] = {1, 1};
  float offset[2] = {0, 0};
  // What the last generation returned; it stays -1 until the builder runs, so a test can tell a
  // builder that never ran from one that made nothing.
  int made = -1;
};
// Global because the resource record holds a plain function pointer, which cannot carry per-test
// state; SetUp resets it for each test.
BuilderScript gBuilder;

// Called back with the new view and the record's flags; the false argument asks for placement from
// the records, and size-to-fit is on unless kSwellNoSizeToFit is set.
void BuildFromScript(HWND view, int flags) {
  SWELL_MakeSetCurParms(gBuilder.scale[0], gBuilder.scale[1], gBuilder.offset[0],
                        gBuilder.offset[1], view, false, !(flags & kSwellNoSizeToFit));
  gBuilder.made = SWELL_GenerateDialogFromList(gBuilder.controls.data(),
                                               static_cast<int>(gBuilder.controls.size()));
}

constexpr ATOM kButtonAtom = winapi::ButtonBehavior::kAtom;
constexpr ATOM kStaticAtom = winapi::StaticBehavior::kAtom;
constexpr ATOM kComboAtom = winapi::ComboBoxBehavior::kAtom;

// Fields in order: kind, a second value, caption, id, x, y, width, height and a last value; kOk's
// second value 1 makes it the default push button where kCancel's 0 does not, and kCombo's last
// value 3 is read back as CBS_DROPDOWNLIST.
const SwellControl kGroup{"__SWELL_GROUP", 0, "Audio Settings", -1, 5, 10, 300, 230, 0};
const SwellControl kLabel{"__SWELL_LABEL", -1, "Driver Type", -1, 20, 32, 60, 20, 0};
const SwellControl kCombo{"__SWELL_COMBO", 0, nullptr, kDriverType, 20, 50, 150, 100, 3};
const SwellControl kCheckBox{"__SWELL_CHECKBOX", 0, "Mono", kMono, 125, 128, 56, 100, 0};
const SwellControl kOk{"__SWELL_BUTTON", 1, "OK", IDOK, 192, 383, 50, 20, 0};
const SwellControl kCancel{"__SWELL_BUTTON", 0, "Cancel", IDCANCEL, 252, 383, 50, 20, 0};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Formats a rectangle for failure messages as left,top,right,bottom.
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class SwellDialogTest : public ModelTest {
 protected:
  // gBuilder outlives each test, so its list, scale and offset go back to the six standard records
  // here, before any test changes them.
  void SetUp() override {
    ModelTest::SetUp();
    gBuilder = BuilderScript{};
    gBuilder.controls = {kGroup, kLabel, kCombo, kCheckBox, kOk, kCancel};
  }

  // A 320 x 420 dialog with the flags, made from gBuilder's list.
  HWND Create(int flags, ScriptedDialog& script, HWND parent = nullptr) {
    // Kept in the fixture so the record outlives the call; later tests pass the same record to
    // SWELL_DialogBox and look it up by another id.
    record = SwellDialogResource{kPreferences, "Preferences", flags,  &BuildFromScript,
                                 320,          420,           nullptr};
    return SWELL_CreateDialog(&record, kPreferences, parent, &ScriptedDialog::Procedure,
                              reinterpret_cast<LPARAM>(&script));
  }
  // A window's place in its parent's client area.
  static RECT PlaceOf(HWND window) {
    // Subtracts the parent's left and top from both corners, so a label made at record 20,32 in a
    // dialog whose rectangle starts at 480,302 reads back as 20,32 to 80,52.
    const RECT outer = RectOf(window);
    const RECT parent = RectOf(GetParent(window));
    return RECT{outer.left - parent.left, outer.top - parent.top, outer.right - parent.left,
                outer.bottom - parent.top};
  }
  static int WidthOf(HWND window) {
    const RECT rect = RectOf(window);
    return rect.right - rect.left;
  }

  SwellDialogResource record{};
};

TEST_F(SwellDialogTest, TheListBecomesControlsInOrderBeforeWmInitDialog) {
  size_t controlsAtInit = 0;
  WPARAM focusAtInit = 0;
  ScriptedDialog script([&](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      controlsAtInit = winapi::ChildWindows(window).size();
      focusAtInit = wParam;
      return TRUE;
    }
    return FALSE;
  });
  // kSwellNoSizeToFit keeps each control at its record's width, so the expected places below
  // follow from the records alone.
  const HWND dialog = Create(kSwellFlipped | kSwellNoSizeToFit, script);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(6, gBuilder.made);
  EXPECT_EQ(6u, controlsAtInit);
  // The group box and the label are no tab stops, so the combo box is the first one and its handle
  // arrives as wParam.
  EXPECT_EQ(reinterpret_cast<WPARAM>(GetDlgItem(dialog, kDriverType)), focusAtInit)
      << "the first tab stop";
  EXPECT_EQ("Preferences", TextOf(dialog));
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_TRUE(SameRect(RECT{0, 0, 320, 420}, client)) << Show(client);
  EXPECT_TRUE(SameRect(RECT{480, 302, 800, 722}, RectOf(dialog))) << "centred on the screen";
  EXPECT_FALSE(IsWindowVisible(dialog)) << "until the program shows it";

  // typeMask picks the style bits that hold a control's kind; a combo box's kind lies in its low
  // two bits, so its row masks with 3 rather than BS_TYPEMASK.
  struct Expected {
    ATOM atom;
    DWORD typeMask;
    DWORD type;
    int id;
    const char* text;
    bool tabStop;
    RECT place;
  };
  // A point is a pixel; a combo box is as tall as its closed field.
  const Expected expected[] = {
      {kButtonAtom,
       BS_TYPEMASK,
       BS_GROUPBOX,
       IDC_STATIC,
       "Audio Settings",
       false,
       {5, 10, 305, 240}},
      {kStaticAtom, BS_TYPEMASK, SS_LEFT, IDC_STATIC, "Driver Type", false, {20, 32, 80, 52}},
      {kComboAtom, 3, CBS_DROPDOWNLIST, kDriverType, "", true, {20, 50, 170, 71}},
      {kButtonAtom, BS_TYPEMASK, BS_AUTOCHECKBOX, kMono, "Mono", true, {125, 128, 181, 228}},
      {kButtonAtom, BS_TYPEMASK, BS_DEFPUSHBUTTON, IDOK, "OK", true, {192, 383, 242, 403}},
      {kButtonAtom, BS_TYPEMASK, BS_PUSHBUTTON, IDCANCEL, "Cancel", true, {252, 383, 302, 403}},
  };
  // Children come back in creation order, which is the list order, so index i pairs with
  // expected[i].
  const std::vector<HWND> controls = winapi::ChildWindows(dialog);
  ASSERT_EQ(6u, controls.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    const Expected& e = expected[i];
    const DWORD style = static_cast<DWORD>(GetWindowLongA(controls[i], GWL_STYLE));
    EXPECT_EQ(e.atom, GetClassLongA(controls[i], GCW_ATOM)) << i;
    EXPECT_EQ(e.type, style & e.typeMask) << i;
    EXPECT_TRUE(style & WS_VISIBLE) << i;
    EXPECT_EQ(e.tabStop, (style & WS_TABSTOP) != 0) << i;
    // The id is compared as a WORD, so IDC_STATIC, which is -1, is expected as 65535.
    EXPECT_EQ(static_cast<WORD>(e.id), GetWindowLongA(controls[i], GWL_ID)) << i;
    EXPECT_EQ(e.text, TextOf(controls[i])) << i;
    // The combo row's 50 to 71 is its 21-pixel closed field, not the 100 points of its record.
    EXPECT_TRUE(SameRect(e.place, PlaceOf(controls[i]))) << i << ": " << Show(PlaceOf(controls[i]));
  }
  // Enter is the default button's.
  ShowWindow(dialog, SW_SHOW);
  // Enter goes to the dialog window, not to a button; the recorded command shows that the default
  // button, OK, took it.
  winapi::PressKey(dialog, VK_RETURN);
  winapi::RunUntilIdle();
  ASSERT_FALSE(script.commands.empty());
  EXPECT_EQ(IDOK, script.commands.back().first);
}

TEST_F(SwellDialogTest, ScaleOffsetAndTheFlippedFlagPlaceTheRecords) {
  struct Case {
    const char* name;
    int flags;
    float scale[2];
    float offset[2];
    SwellControl control;
    RECT place;
  };
  // The dialog is 420 points high; unflipped, a record's top is where the
  // control's lower edge lies, counted up from the bottom.
  const Case cases[] = {
      {"flipped", kSwellFlipped, {1, 1}, {0, 0}, kLabel, {20, 32, 80, 52}},
      {"scaled and shifted", kSwellFlipped, {2, 1.5f}, {10, 5}, kLabel, {50, 53, 170, 83}},
      {"from the bottom up", 0, {1, 1}, {0, 0}, kLabel, {20, 368, 80, 388}},
      {"shifted from the bottom up", 0, {1, 1}, {0, 8}, kLabel, {20, 360, 80, 380}},
      {"a combo box from the bottom up", 0, {1, 1}, {0, 0}, kCombo, {20, 349, 170, 370}},
      {"a combo box keeps its height", kSwellFlipped, {1, 3}, {0, 0}, kCombo, {20, 150, 170, 171}},
  };
  // Worked cases: flipped, with scale 2 x 1.5 and offset 10,5, the label's 20,32 becomes 50,53 and
  // its 60 x 20 becomes 120 x 30, giving right 170 and bottom 83; unflipped, its bottom is 420 -
  // 32 = 388 and its top 368, and an offset of 8 lifts both by 8.
  for (const Case& c : cases) {
    // The combo box from the bottom up has its lower edge at 420 - 50 = 370, and its field 21 high
    // gives top 349; with y scale 3 its top moves to 150, but its height stays 21.
    gBuilder.controls = {c.control};
    gBuilder.scale[0] = c.scale[0];
    gBuilder.scale[1] = c.scale[1];
    gBuilder.offset[0] = c.offset[0];
    gBuilder.offset[1] = c.offset[1];
    ScriptedDialog script;
    // kSwellNoSizeToFit is added in every case, so the label keeps its scaled record width.
    const HWND dialog = Create(c.flags | kSwellNoSizeToFit, script);
    ASSERT_NE(nullptr, dialog) << c.name;
    const std::vector<HWND> controls = winapi::ChildWindows(dialog);
    ASSERT_EQ(1u, controls.size()) << c.name;
    EXPECT_TRUE(SameRect(c.place, PlaceOf(controls[0])))
        << c.name << ": " << Show(PlaceOf(controls[0]));
    // Each case makes a fresh dialog and destroys it before the next.
    DestroyWindow(dialog);
  }
}

TEST_F(SwellDialogTest, WithoutTheNoSizeToFitFlagTextControlsTakeTheirTextsWidth) {
  const gfx::Font font{"Arial", 11, false, false};
  const auto text = [&](const char* caption) {
    // Widths come from the same painter function and font that the fitted controls are expected to
    // match.
    return winapi::WidgetPainter::TextWidth(caption, font);
  };
  SwellControl wide = kLabel;
  wide.caption = "Signal Vector Size";
  // A seventh record whose caption is wider than its 60-point record, so fitting must also grow a
  // control.
  gBuilder.controls.push_back(wide);
  ScriptedDialog fitted;
  // Without kSwellNoSizeToFit the builder asks for size-to-fit: text controls are resized, and
  // group and combo boxes keep their records' widths.
  const HWND dialog = Create(kSwellFlipped, fitted);
  ASSERT_NE(nullptr, dialog);
  const std::vector<HWND> controls = winapi::ChildWindows(dialog);
  ASSERT_EQ(7u, controls.size());
  EXPECT_EQ(300, WidthOf(controls[0])) << "a group box keeps its width";
  EXPECT_EQ(text("Driver Type"), WidthOf(controls[1]));
  EXPECT_EQ(150, WidthOf(controls[2])) << "a combo box keeps its width";
  // A check box needs its text and the box beside it, so its width lies between the text width
  // plus 8 and its record's 56.
  EXPECT_GT(WidthOf(controls[3]), text("Mono") + 8) << "the box beside the text";
  EXPECT_LT(WidthOf(controls[3]), 56);
  EXPECT_GT(WidthOf(controls[4]), text("OK")) << "room round the text";
  EXPECT_LT(WidthOf(controls[4]), 50) << "narrower than its record";
  EXPECT_GT(WidthOf(controls[6]), 60) << "wider than its record";
  EXPECT_EQ(text("Signal Vector Size"), WidthOf(controls[6]));
  EXPECT_EQ(20, RectOf(controls[6]).bottom - RectOf(controls[6]).top) << "heights stay";
}

TEST_F(SwellDialogTest, TheChildFlagMakesAViewInsideTheParent) {
  ScriptedDialog ownerScript;
  const HWND owner = Create(kSwellFlipped | kSwellNoSizeToFit, ownerScript);
  ASSERT_NE(nullptr, owner);
  ScriptedDialog viewScript;
  gBuilder.controls = {kOk};
  // With a parent, kSwellChildWindow gives a WS_CHILD view at 0,0 of the owner's client area, at
  // the record's 320 x 420.
  const HWND view = Create(kSwellChildWindow | kSwellFlipped, viewScript, owner);
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(owner, GetParent(view));
  EXPECT_TRUE(SameRect(RECT{0, 0, 320, 420}, PlaceOf(view)));
  EXPECT_EQ(1u, winapi::ChildWindows(view).size());
  ScriptedDialog topScript;
  // The same flag without a parent still gives a window of its own.
  const HWND alone = Create(kSwellChildWindow | kSwellFlipped, topScript);
  ASSERT_NE(nullptr, alone);
  EXPECT_FALSE(GetWindowLongA(alone, GWL_STYLE) & WS_CHILD) << "no parent: a window of its own";
}

TEST_F(SwellDialogTest, ADialogsMenuTakesNothingFromItsClientAreaAndGoesWithIt) {
  gBuilder.controls = {kOk};
  ScriptedDialog script;
  const HWND dialog = Create(kSwellFlipped | kSwellNoSizeToFit, script);
  // Static so that the captureless lambda below, usable as a plain function pointer, can reach it:
  // File, then Quit inside it, then the entry that closes it.
  static const SwellMenuEntry entries[] = {
      {"/.BO^O:&File", 0, 0}, {"&Quit", 7, 0}, {"EN%%%^:", 0, 0}};
  static SwellMenuResource menuRecord{
      5, [](HMENU menu) { return SWELL_GenerateMenuFromList(menu, entries, 3); }, nullptr};
  const HMENU menu = SWELL_LoadMenu(&menuRecord, 5);
  ASSERT_TRUE(SetMenu(dialog, menu));
  EXPECT_EQ(menu, GetMenu(dialog));
  RECT client{};
  GetClientRect(dialog, &client);
  // The client area is still 320 x 420 and the OK button is still at its record's place, so
  // attaching the menu reserves no room.
  EXPECT_TRUE(SameRect(RECT{0, 0, 320, 420}, client)) << Show(client);
  EXPECT_TRUE(SameRect(RECT{192, 383, 242, 403}, PlaceOf(winapi::ChildWindows(dialog)[0])));
  // Nothing of the menu shows in the window or opens from it.
  gfx::Surface picture;
  winapi::WindowPainter::Paint(*winapi::Desktop::Instance().Find(dialog), picture);
  int ink = 0;
  // Counts the pixels that differ from the background in the rows where a menu bar would be drawn,
  // over the first 60 columns.
  for (int y = 0; y < winapi::Look::kMenuBarHeight; ++y) {
    for (int x = 0; x < 60; ++x) ink += picture.GetPixel(x, y) != winapi::Look::kBackground;
  }
  EXPECT_EQ(0, ink) << "no menu bar, no title";
  ShowWindow(dialog, SW_SHOW);
  winapi::PressKey(dialog, 'F', false, false, true);
  winapi::RunUntilIdle();
  // #32768 is the Windows class name of a popup menu window, so no popup exists after Alt+F.
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr)) << "Alt+F opens no menu";
  DestroyWindow(dialog);
  // -1 from GetMenuItemCount shows that the handle names no menu once its dialog is destroyed.
  EXPECT_EQ(-1, GetMenuItemCount(menu));
}

TEST_F(SwellDialogTest, WhatCannotBeMadeIsNot) {
  // The slider's kind is not one the generator makes, so only the OK button after it becomes a
  // control.
  gBuilder.controls = {SwellControl{"__SWELL_SLIDER", 0, "", 5, 0, 0, 10, 10, 0}, kOk};
  ScriptedDialog script;
  const HWND dialog = Create(kSwellFlipped, script);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(1, gBuilder.made) << "a kind not known makes nothing";
  // A sixth argument of true asks for automatic placement, which the generator refuses by making 0
  // controls.
  SWELL_MakeSetCurParms(1, 1, 0, 0, dialog, true, false);
  EXPECT_EQ(0, SWELL_GenerateDialogFromList(&kOk, 1)) << "automatic placement";
  SWELL_MakeSetCurParms(1, 1, 0, 0, nullptr, false, false);
  EXPECT_EQ(0, SWELL_GenerateDialogFromList(&kOk, 1)) << "no parent";
  // Neither refused call added anything to the dialog, which still holds only the OK button.
  EXPECT_EQ(1u, winapi::ChildWindows(dialog).size());

  // The record's id is kPreferences, so id 1 matches no record in the chain.
  EXPECT_EQ(nullptr, SWELL_CreateDialog(&record, 1, nullptr, &ScriptedDialog::Procedure, 0));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
  EXPECT_EQ(-1, SWELL_DialogBox(&record, 1, nullptr, &ScriptedDialog::Procedure, 0));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
}

TEST_F(SwellDialogTest, TheRecordLinkedLastInFrontIsTheOneFound) {
  // older is reachable only through newer's next field; both carry kPreferences, so the search
  // from newer stops at newer.
  SwellDialogResource older{kPreferences, "Older", kSwellFlipped, nullptr, 100, 100, nullptr};
  SwellDialogResource newer{kPreferences, "Newer", kSwellFlipped, nullptr, 100, 100, &older};
  ScriptedDialog script;
  const HWND dialog = SWELL_CreateDialog(&newer, kPreferences, nullptr, &ScriptedDialog::Procedure,
                                         reinterpret_cast<LPARAM>(&script));
  EXPECT_EQ("Newer", TextOf(dialog));
  EXPECT_TRUE(winapi::ChildWindows(dialog).empty()) << "no builder, no controls";
}

TEST_F(SwellDialogTest, ADialogBoxRunsModallyAndAnswersEndDialogsResult) {
  ScriptedDialog ownerScript;
  const HWND owner = Create(kSwellFlipped | kSwellNoSizeToFit, ownerScript);
  ShowWindow(owner, SW_SHOW);
  bool ownerEnabled = true;
  ScriptedDialog script(ScriptedDialog::EndOnOkOrCancel());
  // Runs once the modal loop is idle: it records whether the owner is enabled, then clicks Cancel,
  // whose EndDialog result SWELL_DialogBox returns.
  winapi::WhenIdle([&] {
    ownerEnabled = IsWindowEnabled(owner);
    winapi::Click(GetDlgItem(script.window, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, SWELL_DialogBox(&record, kPreferences, owner, &ScriptedDialog::Procedure,
                                      reinterpret_cast<LPARAM>(&script)));
  // The owner was disabled while the box ran and is enabled again after the box returned; the
  // box's window is gone.
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(script.window));
}

}  // namespace
