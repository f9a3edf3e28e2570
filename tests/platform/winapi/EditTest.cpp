// Edit controls, and the edit in place on a pop-up of its own.

#include "WinapiTestKit.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/InPlaceEdit.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/WindowPainter.h"

namespace {

using winapi::Look;

constexpr int kName = 40030;
constexpr int kOther = 40031;

class EditTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    dialog = Open(310,
                  kit::Dialog("Edit", 200, 100,
                              {kit::Edit(kName, 10, 10), kit::Edit(kOther, 10, 30),
                               kit::DefaultButton("OK", IDOK, 10, 80)}),
                  script);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    // The name edit is cached because the Type helper sends its keys to it.
    name = GetDlgItem(dialog, kName);
  }

  void Type(const std::vector<WPARAM>& keys) {
    // Shift is held for 'A' to 'Z' only; the editing keys used here fall outside that range, so
    // they go unshifted.
    for (const WPARAM key : keys) winapi::PressKey(name, key, key >= 'A' && key <= 'Z');
    winapi::RunUntilIdle();
  }

  ScriptedDialog script;
  HWND dialog = nullptr;
  HWND name = nullptr;
};

TEST_F(EditTest, TakesTheKeysTypedWhileItHasTheFocus) {
  ASSERT_EQ(name, GetFocus()) << "the first tab stop";
  // Traced: "ABC", Left puts the caret before C, Back deletes B ("AC"), Home, Delete removes A
  // ("C"), End, 'D' and Space give "CD ".
  Type({'A', 'B', 'C', VK_LEFT, VK_BACK, VK_HOME, VK_DELETE, VK_END, 'D', VK_SPACE});
  EXPECT_EQ("CD ", TextOf(name));
  SetWindowTextA(name, "5.0 dB");
  EXPECT_EQ("5.0 dB", TextOf(name));
  Type({'X'});
  EXPECT_EQ("5.0 dBX", TextOf(name)) << "the caret at the end of a text set";
  // A start of 0 with an end of -1 selects the whole text.
  SendMessageA(name, EM_SETSEL, 0, -1);
  Type({'Y'});
  EXPECT_EQ("Y", TextOf(name)) << "typing replaces the whole text selected";
  const std::pair<int, int> changed{kName, EN_CHANGE};
  // Seven keys changed the text, then the text set, X and Y; the caret's
  // moves and the selection did not.
  const std::vector<std::pair<int, int>> toldTenTimes(10, changed);
  EXPECT_EQ(toldTenTimes, script.commands)
      << "letters typed into an edit are no mnemonics; each change is told";
}

TEST_F(EditTest, AClickGivesTheFocusAndTheFocusedFieldIsLit) {
  const HWND other = GetDlgItem(dialog, kOther);
  winapi::Click(other);
  winapi::RunUntilIdle();
  EXPECT_EQ(other, GetFocus());
  gfx::Surface shot;
  winapi::WindowPainter::Paint(*winapi::Desktop::Instance().Find(dialog), shot);
  // Samples the painted pixel at the edit's left edge, halfway down, in coordinates relative to
  // the dialog's top-left.
  const auto frameOf = [&](HWND edit) {
    const RECT outer = RectOf(dialog);
    const RECT rect = RectOf(edit);
    return shot.GetPixel(rect.left - outer.left, (rect.top + rect.bottom) / 2 - outer.top);
  };
  EXPECT_EQ(Look::kHighlight, frameOf(other));
  EXPECT_EQ(Look::kBorder, frameOf(name));
}

class InPlaceEditTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    owner = Open(320, kit::Dialog("Editor", 300, 200, {}), script, GetDesktopWindow());
    ShowWindow(owner, SW_SHOW);
  }

  // Edits "5.0" at rect while the user does what act says.
  bool Edit(const std::function<void(HWND popup)>& act, RECT rect = RECT{100, 120, 160, 140}) {
    // EditInPlace does not return until the edit ends, so the user's part is queued. The popup is
    // the parent of the focused edit; its rect and the owner's state are recorded before act runs.
    winapi::WhenIdle([&] {
      popup = GetParent(GetFocus());
      popupRect = RectOf(popup);
      ownerEnabled = IsWindowEnabled(owner);
      act(popup);
    });
    // A marker that a dropped edit must leave as it is.
    text = "unchanged";
    const winapi::InPlaceEditLook look{gfx::Font{"Arial", 14, false, false},
                                       gfx::Color::FromArgb(255, 255, 255, 255),
                                       gfx::Color::FromArgb(255, 0, 0, 0)};
    // The result is true when the value is accepted; the value edited is written into text.
    return winapi::EditInPlace(owner, rect, "5.0", look, &text);
  }

  ScriptedDialog script;
  HWND owner = nullptr;
  HWND popup = nullptr;
  RECT popupRect{};
  bool ownerEnabled = true;
  std::string text;
};

TEST_F(InPlaceEditTest, EnterKeepsWhatWasTypedAndEverythingElseDropsIt) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    bool accepted;
    const char* text;
  };
  const Case cases[] = {
      {"typing replaces the value", kit::Keys({'7', VK_RETURN}), true, "7"},
      {"editing at the end", kit::Keys({VK_END, VK_BACK, '5', VK_RETURN}), true, "5.5"},
      {"accepted unchanged", kit::Keys({VK_RETURN}), true, "5.0"},
      {"Escape", kit::Keys({'9', VK_ESCAPE}), false, "unchanged"},
      {"a press outside", [this](HWND) { winapi::ClickAt(owner, 10, 10); }, false, "unchanged"},
      {"a press inside goes on",
       [](HWND p) {
         winapi::ClickAt(p, 5, 5);
         winapi::PressKey(p, VK_RETURN);
       },
       true, "5.0"},
  };
  // After every ending, the popup is destroyed and the owner is enabled again.
  for (const Case& c : cases) {
    EXPECT_EQ(c.accepted, Edit(c.act)) << c.name;
    EXPECT_EQ(c.text, text) << c.name;
    EXPECT_FALSE(ownerEnabled) << c.name;
    EXPECT_FALSE(IsWindow(popup)) << c.name;
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
  }
}

TEST_F(InPlaceEditTest, LiesOverItsControlAtLeastBigEnoughForAValue) {
  Edit(kit::Keys({VK_ESCAPE}));
  // The 100..160 by 120..140 rect gives a popup exactly 60 by 20 at its corner.
  EXPECT_EQ(100, popupRect.left);
  EXPECT_EQ(120, popupRect.top);
  EXPECT_EQ(60, popupRect.right - popupRect.left);
  EXPECT_EQ(20, popupRect.bottom - popupRect.top);
  // A 12 by 6 rect is too small, so the width rises to the minimum and the height to the 14-point
  // font plus an inset on each side.
  Edit(kit::Keys({VK_ESCAPE}), RECT{538, 14, 550, 20});
  EXPECT_EQ(winapi::kInPlaceEditMinWidth, popupRect.right - popupRect.left);
  EXPECT_EQ(14 + 2 * Look::kTextInset, popupRect.bottom - popupRect.top);
}

}  // namespace
