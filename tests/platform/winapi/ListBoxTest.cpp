// List boxes: their messages, and what a user's clicks and keys tell the
// dialog.

#include <cstring>

#include "WinapiTestKit.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/ListBoxBehavior.h"

namespace {

// Only kList has LBS_NOTIFY; Notes() collects codes from both lists to show that kQuiet sends
// none.
constexpr int kList = 40040;
constexpr int kQuiet = 40041;

class ListBoxTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // 12 rows of 16 pixels show in a list box 98 units (200 pixels) high.
    dialog = Open(330,
                  kit::Dialog("List", 200, 220,
                              {{WC_LISTBOXA, "", kList, 10, 10, 120, 98, kit::kChild | LBS_NOTIFY},
                               {WC_LISTBOXA, "", kQuiet, 10, 120, 120, 40, kit::kChild},
                               kit::DefaultButton("OK", IDOK, 140, 200)}),
                  script);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    list = GetDlgItem(dialog, kList);
    // Indices 0 to 4; index 3 is "A.FXP", which ListMessages reads back.
    for (const char* entry : {"..", "sub/", "Zed/", "A.FXP", "b.fxp"}) Add(entry);
  }

  // Targets kList unless an id is given, so the same helper reaches kQuiet.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, int id = kList) {
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
  }
  void Add(const char* text, int id = kList) {
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text), id);
  }
  // The middle of an entry in view, in the list's client area.
  POINT Entry(int index) const {
    // The row rectangle comes from the list's behavior, so the point follows the current scroll;
    // the last test relies on this to hit a row in view.
    const winapi::Window* pList = winapi::Desktop::Instance().Find(list);
    const RECT row = pList->BehaviorAs<winapi::ListBoxBehavior>()->RowRect(*pList, index);
    return POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  }
  // Clears every recorded command, not only the lists', so each call returns just what happened
  // since the previous one.
  std::vector<int> Notes() {
    std::vector<int> codes;
    for (const auto& [id, code] : script.commands) {
      if (id == kList || id == kQuiet) codes.push_back(code);
    }
    script.commands.clear();
    return codes;
  }

  ScriptedDialog script;
  HWND dialog = nullptr;
  HWND list = nullptr;
};

TEST_F(ListBoxTest, ListMessages) {
  EXPECT_EQ(5, Send(LB_GETCOUNT));
  EXPECT_EQ(LB_ERR, Send(LB_GETCURSEL));
  EXPECT_EQ(3, Send(LB_SETCURSEL, 3));
  EXPECT_EQ(3, Send(LB_GETCURSEL));
  // "A.FXP" has 5 characters; the length leaves out the terminator.
  EXPECT_EQ(5, Send(LB_GETTEXTLEN, 3));
  char text[16] = {};
  EXPECT_EQ(5, Send(LB_GETTEXT, 3, reinterpret_cast<LPARAM>(text)));
  EXPECT_STREQ("A.FXP", text);
  // Index 5 is one past the last entry.
  EXPECT_EQ(LB_ERR, Send(LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)));
  EXPECT_EQ(LB_ERR, Send(LB_SETCURSEL, 9));
  EXPECT_EQ(LB_ERR, Send(LB_GETCURSEL)) << "an index outside the list selects nothing";
  EXPECT_EQ(0, Send(LB_RESETCONTENT));
  EXPECT_EQ(0, Send(LB_GETCOUNT));
  EXPECT_TRUE(Notes().empty()) << "messages notify nobody";
}

TEST_F(ListBoxTest, ClicksAndKeysSelectAndTellTheDialog) {
  const POINT second = Entry(1);
  winapi::ClickAt(list, second.x, second.y);
  // With 16-pixel rows, Entry(1) centres near y 24; 100 pixels lower lies past the fifth row's
  // bottom at 80, on empty space.
  winapi::ClickAt(list, second.x, second.y + 100);
  winapi::RunUntilIdle();
  EXPECT_EQ(1, Send(LB_GETCURSEL)) << "a click below the entries selects nothing";
  winapi::DoubleClickAt(list, Entry(4).x, Entry(4).y);
  winapi::RunUntilIdle();
  EXPECT_EQ(4, Send(LB_GETCURSEL));
  EXPECT_EQ(list, GetFocus());
  // One for the click on entry 1, then one for each of the double click's two clicks, then the
  // double click; the click on empty space sends nothing.
  EXPECT_EQ((std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}), Notes())
      << "every click on an entry, changed or not";
  // Up goes from 4 to 3, Home to 0, Up at 0 changes nothing, End goes to 4; then 'Z' goes to index
  // 2.
  for (const WPARAM key : {VK_UP, VK_HOME, VK_UP, VK_END}) winapi::PressKey(list, key);
  winapi::PressKey(list, 'Z');
  winapi::RunUntilIdle();
  EXPECT_EQ(2, Send(LB_GETCURSEL)) << "Zed/, by its first letter";
  EXPECT_EQ((std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}), Notes())
      << "Up at the top changes nothing";
  // Notes() has just cleared all recorded commands, so nothing from another control is left over.
  EXPECT_TRUE(script.commands.empty());

  Add("x", kQuiet);
  winapi::ClickAt(GetDlgItem(dialog, kQuiet), 10, 5);
  winapi::RunUntilIdle();
  // The click on kQuiet still selects its row 0; it only stays silent.
  EXPECT_EQ(0, Send(LB_GETCURSEL, 0, 0, kQuiet));
  EXPECT_TRUE(Notes().empty()) << "without LBS_NOTIFY";
}

TEST_F(ListBoxTest, ALongListScrollsToTheSelectionAndByTheWheel) {
  Send(LB_RESETCONTENT);
  // Forty entries exceed the 12 rows in view, so the list must scroll.
  for (int i = 0; i < 40; ++i) Add(("entry " + std::to_string(i)).c_str());
  const winapi::Window* pList = winapi::Desktop::Instance().Find(list);
  const auto* pBehavior = pList->BehaviorAs<winapi::ListBoxBehavior>();
  SetFocus(list);
  winapi::PressKey(list, VK_END);
  winapi::RunUntilIdle();
  EXPECT_EQ(39, Send(LB_GETCURSEL));
  // After End, the first row in view starts the last page.
  const int lastPage = pBehavior->FirstVisible();
  EXPECT_GT(lastPage, 20);
  const POINT middle = Entry(lastPage + 1);
  winapi::ClickAt(list, middle.x, middle.y);
  winapi::RunUntilIdle();
  EXPECT_EQ(lastPage + 1, Send(LB_GETCURSEL)) << "the click hits the row in view";
  // One notch up moves the first row in view back by three.
  SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(lastPage - 3, pBehavior->FirstVisible());
  Send(LB_SETCURSEL, 0);
  // Selecting index 0 scrolls it back into view.
  EXPECT_EQ(0, pBehavior->FirstVisible());
}

}  // namespace
