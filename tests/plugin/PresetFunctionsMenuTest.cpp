/*
 * Tests the editor's preset menu by clicking it with ScriptedDialogs installed in the editor.
 * ScriptedDialogs answers each popup menu with menuChoice and each file prompt with chosenPath
 * straight away, and it records what it was shown. When holdFileDialog is set, it keeps the file
 * callback instead of calling it. MenuFixture builds a reset plug-in and finds the control at
 * kMenuIdx. Choose sets the answers and then clicks; Shown draws and then reads the control's
 * text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "PlugTestKit.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/editor/IPlatformDialogs.h"
#include "plugin/PresetFunctionsMenu.h"

namespace {

// Dialogs that answer from a script, at once, and remember what they were
// asked.
class ScriptedDialogs : public IPlatformDialogs {
 public:
  // Separators are recorded as "-". The done callback runs inside the click, so the choice is
  // handled before Choose returns.
  void ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor, MenuDone done) override {
    ++menus;
    menuTexts.clear();
    for (int i = 0; i < menu.GetNItems(); ++i) {
      const IPopupMenuItem* pItem = menu.GetItem(i);
      menuTexts.push_back(pItem->GetIsSeparator() ? "-" : pItem->GetText());
      // Never cleared, so this stays true once any menu shown had a checked item.
      anyChecked = anyChecked || pItem->GetChecked();
    }
    menuAnchor = anchor;
    done(menuChoice);
  }
  void PromptForText(const IRECT&, const std::string&, const IText&, TextDone done) override {
    // Every text prompt is answered as cancelled.
    done(false, "");
  }
  void PromptForFile(EFileAction action, const std::string& fileName, const std::string& dir,
                     const std::string& extensions, FileDone done) override {
    fileActions.push_back(action);
    namesShown.push_back(fileName);
    dirsShown.push_back(dir);
    extensionsShown = extensions;
    if (holdFileDialog) {
      openFileDialog = std::move(done);
    } else {
      // With no chosenPath the dialog answers as cancelled, with an empty path.
      done(chosenPath.has_value(), chosenPath.value_or(""));
    }
  }

  // -1 is the answer for a dismissed menu.
  int menuChoice = -1;
  std::optional<std::string> chosenPath;
  // A file dialog that stays open, until the editor closes and drops it.
  bool holdFileDialog = false;
  FileDone openFileDialog;

  int menus = 0;
  std::vector<std::string> menuTexts;
  bool anyChecked = false;
  IRECT menuAnchor;
  std::vector<EFileAction> fileActions;
  std::vector<std::string> namesShown;
  std::vector<std::string> dirsShown;
  std::string extensionsShown;
};

// kSave and kLoad are item positions in the menu: the 13 presets take 0 to 12, the separator 13,
// "Save Program..." 14 and "Load Program..." 15.
constexpr int kMenuIdx = 29;
constexpr int kSave = 14;
constexpr int kLoad = 15;

struct MenuFixture {
  MenuFixture() : plug(ResetPlug()), pGraphics(plug->GetGUI()) {
    pGraphics->SetPlatformDialogs(&dialogs);
    // Null if control 29 is not a PresetFunctionsMenu; the first test asserts it is not.
    pMenu = dynamic_cast<PresetFunctionsMenu*>(pGraphics->GetControl(kMenuIdx));
  }
  // The destructor body runs before members are destroyed, so the editor lets go of dialogs while
  // it still exists.
  ~MenuFixture() { pGraphics->SetPlatformDialogs(nullptr); }

  void Choose(int item, std::optional<std::string> path = std::nullopt) {
    dialogs.menuChoice = item;
    dialogs.chosenPath = std::move(path);
    IMouseMod left(true);
    // (150, 15) lies inside the menu's anchor IRECT(80, 8, 280, 24).
    pGraphics->OnMouseDown(150, 15, &left);
    pGraphics->OnMouseUp(150, 15, &left);
  }
  // What the control shows.
  std::string Shown() {
    pGraphics->Draw();
    return pMenu->GetTextString();
  }

  std::unique_ptr<BrivoxAxebench> plug;
  IGraphics* pGraphics;
  PresetFunctionsMenu* pMenu = nullptr;
  ScriptedDialogs dialogs;
};

std::string Folder(const std::string& name) {
  const std::string folder = TempFile(name);
  // The result is not checked, so calling this again for a folder that already exists is harmless.
  mkdir(folder.c_str(), 0755);
  return folder;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(PresetMenu, ListsEveryPresetAndTheTwoFileCommandsAndRestoresTheChoice) {
  MenuFixture f;
  ASSERT_NE(f.pMenu, nullptr);
  EXPECT_EQ(f.Shown(), "Default");
  // Item 4 is "Crunch 800", whose gain is 4.0.
  f.Choose(4);
  const std::vector<std::string> expected = {"Default",          "Clean 800",
                                             "Clean Brit 30",    "Clean D-Lux",
                                             "Crunch 800",       "Crunch Brit 30",
                                             "Crunch D-Lux",     "Distorted 800",
                                             "Distorted Heavy",  "Distorted Brit 30",
                                             "Distorted D-Lux",  "Distorted MS Modern",
                                             "Distorted MS Raw", "-",
                                             "Save Program...",  "Load Program..."};
  EXPECT_EQ(f.dialogs.menuTexts, expected);
  EXPECT_FALSE(f.dialogs.anyChecked);
  EXPECT_EQ(f.dialogs.menuAnchor, IRECT(80, 8, 280, 24));
  EXPECT_EQ(f.plug->GetCurrentPresetIdx(), 4);
  EXPECT_EQ(f.plug->GetParam(kGain)->Value(), 4.0);
  EXPECT_EQ(f.Shown(), "Crunch 800");
}

TEST(PresetMenu, DismissingTheMenuChangesNothing) {
  MenuFixture f;
  f.Choose(4);
  f.Choose(-1);
  EXPECT_EQ(f.dialogs.menus, 2);
  EXPECT_EQ(f.plug->GetCurrentPresetIdx(), 4);
  EXPECT_EQ(f.Shown(), "Crunch 800");
}

// The first save proposes the current preset's name and no folder. The preset takes the file's
// base name, and the next load opens in the folder that was saved to.
TEST(PresetMenu, SavingWritesTheCurrentPresetRenamesItAndRemembersTheFolder) {
  MenuFixture f;
  f.Choose(2);
  const std::string folder = Folder("tones");
  const std::string path = folder + "/My Lead.fxp";
  f.Choose(kSave, path);

  ASSERT_EQ(f.dialogs.fileActions.size(), 1u);
  EXPECT_EQ(f.dialogs.fileActions[0], kFileSave);
  EXPECT_EQ(f.dialogs.namesShown[0], "Clean Brit 30");
  EXPECT_EQ(f.dialogs.dirsShown[0], "");
  EXPECT_EQ(f.dialogs.extensionsShown, "fxp");
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(f.plug->GetPresetName(2), "My Lead");
  EXPECT_EQ(f.plug->GetCurrentPresetIdx(), 2);
  EXPECT_EQ(f.Shown(), "My Lead");

  f.Choose(kLoad, path);
  EXPECT_EQ(f.dialogs.fileActions[1], kFileOpen);
  EXPECT_EQ(f.dialogs.namesShown[1], "");
  EXPECT_EQ(f.dialogs.dirsShown[1], folder);
}

TEST(PresetMenu, TheCurrentPresetTakesTheFilesBaseNameAfterSaveOrLoad) {
  struct Case {
    int command;
    const char* folder;
    const char* file;
    const char* name;
  };
  const Case cases[] = {
      {kSave, "plain", "My Lead.fxp", "My Lead"},
      {kLoad, "plain", "Solo.take.fxp", "Solo.take"},  // only the last extension goes
      {kLoad, "a.b", "tone", "tone"},                  // a dot in the folder is no extension
      {kSave, "a.b", "tone", "tone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh fixture starts at preset 0, so that is the preset renamed.
    MenuFixture f;
    const std::string path = Folder(c.folder) + "/" + c.file;
    if (c.command == kLoad) {
      // For a load, a second plug-in at preset 7 writes the file first.
      auto source = ResetPlug();
      source->RestorePreset(7);
      source->SaveProgramAsFXP(path);
    }
    f.Choose(c.command, path);
    EXPECT_EQ(f.plug->GetPresetName(0), c.name);
    EXPECT_EQ(f.Shown(), c.name);
    if (c.command == kLoad && Exists(path)) {
      EXPECT_EQ(f.plug->GetParam(kGain)->Value(), 10.0);  // "Distorted 800"
      EXPECT_EQ(f.plug->mTubeAmp.mPreAmp.mGain, 1.0);
    }
  }
}

// Cancelling leaves the name alone, yet the preset now holds gain 3.3: moving gain to 9.0 and
// restoring preset 3 brings 3.3 back.
TEST(PresetMenu, CancellingASaveWritesNothingButKeepsTheCurrentValuesInThePreset) {
  MenuFixture f;
  f.Choose(3);
  SetParam(*f.plug, kGain, 3.3);
  f.Choose(kSave, std::nullopt);
  EXPECT_EQ(f.plug->GetPresetName(3), "Clean D-Lux");
  EXPECT_EQ(f.Shown(), "Clean D-Lux");
  SetParam(*f.plug, kGain, 9.0);
  f.plug->RestorePreset(3);
  EXPECT_EQ(f.plug->GetParam(kGain)->Value(), 3.3);
  EXPECT_EQ(f.dialogs.dirsShown.back(), "");
}

// Closing the editor drops an open file dialog, which then answers nothing.
TEST(PresetMenu, AFileDialogDroppedWithTheEditorLeavesTheCurrentPresetShown) {
  struct Case {
    const char* name;
    int command;
    // Preset 5 is "Crunch Brit 30", so it must replace preset 2 in the display.
    int hostsPreset;  // -1: the host chose none since the menu
    const char* shown;
  };
  const Case cases[] = {
      {"save", kSave, -1, "Clean Brit 30"},
      {"load", kLoad, -1, "Clean Brit 30"},
      {"save after the host chose a preset", kSave, 5, "Crunch Brit 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuFixture f;
    f.Choose(2);
    if (c.hostsPreset >= 0) f.plug->RestorePreset(c.hostsPreset);
    f.dialogs.holdFileDialog = true;
    f.Choose(c.command);
    ASSERT_TRUE(f.dialogs.openFileDialog);
    // Drops the callback without calling it, as closing the editor does.
    f.dialogs.openFileDialog = nullptr;
    EXPECT_EQ(f.Shown(), c.shown);
  }
}

TEST(PresetMenu, ARightClickOpensNoMenuButRedraws) {
  MenuFixture f;
  // Two draws clear the extra redraws the first one asks for, so the dirty check below starts
  // clean.
  f.pGraphics->Draw();
  f.pGraphics->Draw();
  ASSERT_FALSE(f.pMenu->IsDirty());
  IMouseMod right(false, true);
  f.pGraphics->OnMouseDown(150, 15, &right);
  EXPECT_EQ(f.dialogs.menus, 0);
  EXPECT_TRUE(f.pMenu->IsDirty());
}
