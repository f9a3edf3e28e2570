// GetOpenFileNameA and GetSaveFileNameA, played by a simulated user.

#include <sys/stat.h>

#include "TempFolder.h"
#include "WinapiTestKit.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/FileDialog.h"
#include "platform/winapi/ListBoxBehavior.h"

namespace {

using winapi::FileDialog;

// The list: "..", "sub/", "a.fxp", "b.fxp".
enum Row { kUp, kSub, kA, kB };

class CommonFileDialogTest : public ModelTest {
 protected:
  // Gives the dialogs an owner parented to the desktop, then fills a temporary folder with a.fxp,
  // b.fxp, c.txt and sub/c.fxp. The *.fxp filter in Prompt hides c.txt, which leaves the rows in
  // Row.
  void SetUp() override {
    ModelTest::SetUp();
    owner = Open(340, kit::Dialog("Editor", 300, 200, {}), script, GetDesktopWindow());
    ShowWindow(owner, SW_SHOW);
    for (const char* name : {"a.fxp", "b.fxp", "c.txt"}) WriteFile(folder / name, "x");
    mkdir((folder / "sub").c_str(), 0700);
    WriteFile(folder / "sub/c.fxp", "x");
  }

  // The path chosen, or "(cancelled)", while the user does what act says
  // to the dialog.
  std::string Prompt(bool save, const char* offered, const std::function<void(HWND)>& act,
                     DWORD flags = OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST) {
    // GetSaveFileNameA and GetOpenFileNameA below do not return until the dialog closes, so the
    // user's part is queued with WhenIdle. The callback finds the dialog by the standard dialog
    // class #32770 and its caption, records its rect and whether the owner is enabled, then runs
    // act.
    winapi::WhenIdle([&] {
      dialog = FindWindowA("#32770", save ? "Save As" : "Open");
      dialogRect = RectOf(dialog);
      ownerEnabled = IsWindowEnabled(owner);
      act(dialog);
    });
    char file[256] = {};
    // The offered name seeds the buffer, and snprintf truncates it to fit; nMaxFile may be set
    // smaller than the array, as one test does through bufferSize.
    std::snprintf(file, sizeof file, "%s", offered);
    const std::string initial = folder.Path();
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    // The filter is description/pattern pairs separated by NULs; the literal's own terminator
    // supplies the closing double NUL.
    request.lpstrFilter = "Programs (*.fxp)\0*.fxp\0";
    request.lpstrFile = file;
    request.nMaxFile = bufferSize;
    request.lpstrInitialDir = initial.c_str();
    request.Flags = flags;
    const BOOL chosen = save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    // On success the chosen path is in file; on failure the buffer is not read.
    return chosen ? std::string(file) : "(cancelled)";
  }

  static HWND Name(HWND dialog) { return GetDlgItem(dialog, FileDialog::kName); }
  static HWND List(HWND dialog) { return GetDlgItem(dialog, FileDialog::kList); }
  // Types text, then Enter.
  static std::function<void(HWND)> Type(const std::string& text) {
    return [text](HWND dialog) {
      winapi::TypeText(dialog, text);
      winapi::PressKey(dialog, VK_RETURN);
    };
  }
  // Finds the list's model window and asks its ListBoxBehavior for the row's rectangle, then
  // clicks, or double clicks, at the row's centre in list coordinates.
  static void ClickRow(HWND dialog, int row, bool twice = false) {
    const winapi::Window* pList = winapi::Desktop::Instance().Find(List(dialog));
    const RECT rect = pList->BehaviorAs<winapi::ListBoxBehavior>()->RowRect(*pList, row);
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    if (twice) {
      winapi::DoubleClickAt(List(dialog), x, y);
    } else {
      winapi::ClickAt(List(dialog), x, y);
    }
  }
  // Then, once that is done: notes what the status line says and escapes.
  void ThenEscape(HWND dialog) {
    // The nested WhenIdle runs after the effects of the previous keys. The status line is read
    // first, then Escape closes the dialog, so Prompt returns "(cancelled)".
    winapi::WhenIdle([this, dialog] {
      status = TextOf(GetDlgItem(dialog, FileDialog::kStatus));
      winapi::PressKey(dialog, VK_ESCAPE);
    });
  }

  ScriptedDialog script;
  HWND owner = nullptr;
  TempFolder folder;
  DWORD bufferSize = 256;
  // The fields below are written by the callbacks Prompt queues and read after Prompt returns.
  HWND dialog = nullptr;
  RECT dialogRect{};
  bool ownerEnabled = true;
  std::string status;
};

TEST_F(CommonFileDialogTest, SavesUnderTheNameTypedOrOffered) {
  // Only "My Lead" is typed; the result carries ".fxp", added from the filter.
  EXPECT_EQ(folder / "My Lead.fxp", Prompt(true, "", Type("My Lead")));
  // The owner was disabled while the dialog was open and is enabled again once it closes.
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  const RECT area = RectOf(owner);
  EXPECT_EQ((area.left + area.right) / 2, (dialogRect.left + dialogRect.right) / 2)
      << "centred on the owner";
  EXPECT_EQ(FileDialog::kWidth, dialogRect.right - dialogRect.left);
  // The offered name is taken as it is with Enter alone.
  EXPECT_EQ(folder / "Clean.fxp", Prompt(true, "Clean", kit::Keys({VK_RETURN})));
  EXPECT_EQ(folder / "Solo.take.fxp", Prompt(true, "Clean", Type("Solo.take")))
      << "the name offered is all selected: typing replaces it";
}

TEST_F(CommonFileDialogTest, OpensOnlyAnExistingFileFoundByClickKeyOrName) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    std::string path;
  };
  const Case cases[] = {
      {"a click on a file, Enter",
       [](HWND d) {
         ClickRow(d, kB);
         winapi::PressKey(d, VK_RETURN);
       },
       folder / "b.fxp"},
      {"a double click on a file", [](HWND d) { ClickRow(d, kA, true); }, folder / "a.fxp"},
      {"Down from the name moves in the list", kit::Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}),
       folder / "a.fxp"},
      {"a name typed without its extension", Type("b"), folder / "b.fxp"},
      {"a double click on a folder opens it",
       [](HWND d) {
         ClickRow(d, kSub, true);
         Type("c.fxp")(d);
       },
       folder / "sub/c.fxp"},
      {"OK with a folder's name opens it",
       [](HWND d) {
         // Typing "sub" with Enter enters the folder rather than ending the dialog, so the "c"
         // that follows resolves inside it.
         Type("sub")(d);
         Type("c")(d);
       },
       folder / "sub/c.fxp"},
      {"Escape", kit::Keys({VK_ESCAPE}), "(cancelled)"},
      {"the close box", [](HWND d) { winapi::ClickCloseBox(d); }, "(cancelled)"},
      {"Cancel", [](HWND d) { winapi::Click(GetDlgItem(d, IDCANCEL)); }, "(cancelled)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.path, Prompt(false, "", c.act)) << c.name;
    // Whatever the outcome, the dialog window is gone afterwards.
    EXPECT_FALSE(IsWindow(dialog)) << c.name;
  }
}

TEST_F(CommonFileDialogTest, TellsWhatWentWrongAndStaysOpen) {
  struct Case {
    bool save;
    const char* typed;
    const char* status;
  };
  const Case cases[] = {
      {false, "missing", "File not found."},
      {true, "nowhere/x", "Folder not found."},
      {true, " ", "Type a file name."},
  };
  for (const Case& c : cases) {
    const std::string typed = c.typed;
    EXPECT_EQ("(cancelled)", Prompt(c.save, "", [&](HWND d) {
                // Sets the name directly rather than typing it, so the text is exactly c.typed,
                // including the lone space.
                SetWindowTextA(Name(d), typed.c_str());
                winapi::PressKey(d, VK_RETURN);
                ThenEscape(d);
              }));
    EXPECT_EQ(c.status, status) << c.typed;
  }
  // A buffer of the folder path plus 4 cannot hold that path with "long.fxp" (8 more characters)
  // and a terminator, so the dialog refuses the name.
  bufferSize = static_cast<DWORD>(folder.Path().size() + 4);
  EXPECT_EQ("(cancelled)", Prompt(true, "long", [&](HWND d) {
              winapi::PressKey(d, VK_RETURN);
              ThenEscape(d);
            }));
  EXPECT_EQ("The path is too long.", status);
}

TEST_F(CommonFileDialogTest, SavingOverAFileAsksUnlessToldNotTo) {
  std::vector<std::string> asked;
  std::vector<int> answers{IDNO, IDYES};
  // Answers IDNO, then IDYES, in order. The first Enter is refused and the dialog stays; the
  // second Enter overwrites. The hook also checks the owner and the button style of each question.
  winapi::SetMessageBoxHook(
      [&](HWND from, const std::string& text, const std::string& caption, UINT type) {
        EXPECT_EQ(dialog, from);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2), type) << "No is the default";
        asked.push_back(caption + ": " + text);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
      });
  EXPECT_EQ(folder / "a.fxp", Prompt(true, "a", [](HWND d) {
              winapi::PressKey(d, VK_RETURN);
              winapi::PressKey(d, VK_RETURN);
            }));
  EXPECT_EQ(2u, asked.size()) << "No, then Yes";
  EXPECT_EQ("Overwrite File: \"a.fxp\" already exists.\nOverwrite it?", asked[0]);
  // With flags 0, b.fxp is replaced without a question, so asked keeps its two entries.
  EXPECT_EQ(folder / "b.fxp", Prompt(true, "b", kit::Keys({VK_RETURN}), 0));
  EXPECT_EQ(2u, asked.size()) << "without OFN_OVERWRITEPROMPT";
}

TEST_F(CommonFileDialogTest, EnteringAFolderKeepsTheFileName) {
  struct Case {
    const char* name;
    const char* offered;
    std::function<void(HWND)> act;
  };
  const Case cases[] = {
      {"a double click on a folder after typing a name", "",
       [](HWND d) {
         winapi::TypeText(d, "My Lead");
         ClickRow(d, kSub, true);
       }},
      {"a double click on a folder with the name offered", "My Lead",
       [](HWND d) { ClickRow(d, kSub, true); }},
      {"a folder typed over the name offered", "My Lead", Type("sub")},
      {"a folder typed after the name typed was deleted", "Crunch",
       [](HWND d) {
         winapi::TypeText(d, "My Lead");
         // Seven backspaces erase all of "My Lead", yet entering sub must still bring that name
         // back.
         for (int i = 0; i < 7; ++i) winapi::PressKey(d, VK_BACK);
         Type("sub")(d);
       }},
      {"a folder typed after a name typed with a slip", "Crunch",
       [](HWND d) {
         winapi::TypeText(d, "My Lx");
         winapi::PressKey(d, VK_BACK);
         winapi::TypeText(d, "ead");
         // "My Lx", one backspace, then "ead" gives "My Lead"; seven backspaces then empty the
         // field.
         for (int i = 0; i < 7; ++i) winapi::PressKey(d, VK_BACK);
         Type("sub")(d);
       }},
      {"a folder typed with a slip taken back", "My Lead",
       [](HWND d) {
         // "sux" less its x, then "b", gives "sub", and the offered "My Lead" must come back.
         winapi::TypeText(d, "sux");
         winapi::PressKey(d, VK_BACK);
         Type("b")(d);
       }},
  };
  for (const Case& c : cases) {
    std::string kept;
    // Enter then saves under the name kept; should the name be gone, the
    // dialog stays and Escape ends it.
    EXPECT_EQ(folder / "sub/My Lead.fxp", Prompt(true, c.offered,
                                                 [&](HWND d) {
                                                   c.act(d);
                                                   // Queued from inside act so that kept is read only
                                                   // after the folder change has been processed.
                                                   winapi::WhenIdle([&, d] {
                                                     kept = TextOf(Name(d));
                                                     winapi::PressKey(d, VK_RETURN);
                                                     ThenEscape(d);
                                                   });
                                                 }))
        << c.name;
    EXPECT_EQ("My Lead", kept) << c.name;
  }
}

TEST_F(CommonFileDialogTest, ARequestWithoutABufferFails) {
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  // A request with no lpstrFile fails and sets ERROR_INVALID_PARAMETER; a null request fails too.
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
  EXPECT_FALSE(GetSaveFileNameA(nullptr));
}

}  // namespace
