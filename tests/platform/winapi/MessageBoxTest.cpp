// MessageBoxA: modal to its owner, OK or Yes and No, or answered by a
// test's hook.

#include "WinapiTestKit.h"

namespace {

// The owner is a shown top-level dialog, so a box can disable it and enable it again.
class MessageBoxTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    owner = Open(700, kit::Dialog("Main", 200, 100, {}), script, GetDesktopWindow());
    ShowWindow(owner, SW_SHOW);
  }

  ScriptedDialog script;
  HWND owner = nullptr;
};

TEST_F(MessageBoxTest, AHookAnswersInPlaceOfTheUser) {
  std::string seen;
  // With a hook set, MessageBoxA shows no box; the hook gets owner, text, caption and type, and
  // its return value is the result.
  winapi::SetMessageBoxHook(
      [&](HWND from, const std::string& text, const std::string& caption, UINT type) {
        seen = caption + "|" + text + "|" + std::to_string(type) + (from == owner ? "|owner" : "");
        return IDOK;
      });
  EXPECT_EQ(IDOK, MessageBoxA(owner, "BrivoxAxebench 1.2.0\nVisit us", "Brivox", MB_OK));
  // MB_OK is 0, hence the "|0".
  EXPECT_EQ("Brivox|BrivoxAxebench 1.2.0\nVisit us|0|owner", seen);
}

TEST_F(MessageBoxTest, EveryAnswerIsOkAndTheOwnerWaits) {
  struct Case {
    const char* name;
    std::function<void(HWND)> answer;
  };
  const Case cases[] = {
      {"Enter", [](HWND box) { winapi::PressKey(box, VK_RETURN); }},
      {"Escape", [](HWND box) { winapi::PressKey(box, VK_ESCAPE); }},
      {"the close box", [](HWND box) { winapi::ClickCloseBox(box); }},
      {"OK", [](HWND box) { winapi::Click(GetDlgItem(box, IDOK)); }},
  };
  for (const Case& c : cases) {
    HWND box = nullptr;
    std::vector<std::string> lines;
    std::vector<LONG> tops;
    bool ownerEnabled = true;
    HWND parent = nullptr;
    // Runs while the box is up: records its parent, the owner's state and the text controls, then
    // answers.
    winapi::WhenIdle([&] {
      box = FindWindowA(nullptr, "Brivox");
      parent = GetParent(box);
      ownerEnabled = IsWindowEnabled(owner);
      for (const HWND child : winapi::ChildWindows(box)) {
        // Skipping the OK button leaves only the controls that hold the text, one per line of it.
        if (GetDlgItem(box, IDOK) == child) continue;
        lines.push_back(TextOf(child));
        tops.push_back(RectOf(child).top);
      }
      c.answer(box);
    });
    EXPECT_EQ(IDOK, MessageBoxA(owner, "BrivoxAxebench 1.2.0\nVisit us", "Brivox", MB_OK))
        << c.name;
    ASSERT_NE(nullptr, box) << c.name;
    EXPECT_EQ(owner, parent) << c.name;
    EXPECT_FALSE(ownerEnabled) << c.name;
    EXPECT_EQ((std::vector<std::string>{"BrivoxAxebench 1.2.0", "Visit us"}), lines) << c.name;
    ASSERT_EQ(2u, tops.size());
    // The first line lies above the second.
    EXPECT_LT(tops[0], tops[1]) << c.name;
    // By the time MessageBoxA returns, the box is destroyed and the owner enabled again.
    EXPECT_FALSE(IsWindow(box)) << c.name;
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
  }
}

TEST_F(MessageBoxTest, WithoutCaptionOrOwner) {
  HWND box = nullptr;
  winapi::WhenIdle([&] {
    box = FindWindowA(nullptr, "Error");
    winapi::PressKey(box, VK_RETURN);
  });
  // A null caption gives the box the title "Error", found above; no owner is needed.
  EXPECT_EQ(IDOK, MessageBoxA(nullptr, "text", nullptr, MB_OK));
  EXPECT_NE(nullptr, box);
}

TEST_F(MessageBoxTest, YesOrNoByButtonMnemonicOrDefaultAndNoForEscapeOrTheCloseBox) {
  struct Case {
    const char* name;
    UINT type;
    std::function<void(HWND)> answer;
    int result;
  };
  // MB_DEFBUTTON2 makes No, the second button, the default.
  const UINT noFirst = MB_YESNO | MB_DEFBUTTON2;
  const Case cases[] = {
      {"Enter on Yes, the default", MB_YESNO, kit::Keys({VK_RETURN}), IDYES},
      {"Enter on No, the default", noFirst, kit::Keys({VK_RETURN}), IDNO},
      {"Y", noFirst, kit::Keys({'Y'}), IDYES},
      {"N", MB_YESNO, kit::Keys({'N'}), IDNO},
      {"Escape", MB_YESNO, kit::Keys({VK_ESCAPE}), IDNO},
      {"the close box", MB_YESNO, [](HWND box) { winapi::ClickCloseBox(box); }, IDNO},
      {"a click on Yes", noFirst, [](HWND box) { winapi::Click(GetDlgItem(box, IDYES)); }, IDYES},
      {"Tab to No, Enter", MB_YESNO, kit::Keys({VK_TAB, VK_RETURN}), IDNO},
  };
  for (const Case& c : cases) {
    HWND box = nullptr;
    winapi::WhenIdle([&] {
      box = FindWindowA(nullptr, "Overwrite");
      c.answer(box);
    });
    EXPECT_EQ(c.result, MessageBoxA(owner, "\"a.fxp\" already exists.", "Overwrite", c.type))
        << c.name;
    // A Yes/No box has no OK button.
    EXPECT_EQ(nullptr, GetDlgItem(box, IDOK)) << c.name;
    EXPECT_FALSE(IsWindow(box)) << c.name;
  }
}

TEST_F(MessageBoxTest, OtherTypesAreRefused) {
  // MB_OKCANCEL (value 1), a second default on a one-button box, and the third-button default on a
  // two-button box: each returns 0 with ERROR_INVALID_PARAMETER.
  for (const UINT type : {1u, MB_OK | MB_DEFBUTTON2, MB_YESNO | 0x200u}) {
    EXPECT_EQ(0, MessageBoxA(owner, "text", "caption", type)) << type;
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError()) << type;
  }
}

}  // namespace
