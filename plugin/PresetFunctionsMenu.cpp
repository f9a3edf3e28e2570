#include "plugin/PresetFunctionsMenu.h"

#include <string>

#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/IPlugBase.h"
#include "platform/framework/editor/IPopupMenu.h"

namespace {

constexpr const char* kProgramExtension = "fxp";

}  // namespace

PresetFunctionsMenu::PresetFunctionsMenu(IPlugBase* pPlug, const IRECT* pR, const IText* pText)
    : ITextControl(pPlug, pR, pText, "") {}

PresetFunctionsMenu::~PresetFunctionsMenu() = default;

bool PresetFunctionsMenu::Draw(IGraphics* pGraphics) {
  // Fetched on every drawing, so a renamed preset shows at once.
  mStr.Set(mPlug->GetPresetName(mSelected));
  return ITextControl::Draw(pGraphics);
}

void PresetFunctionsMenu::OnMouseDown(int /*x*/, int /*y*/, IMouseMod* pMod) {
  if (pMod && pMod->L) {
    DoPopupMenu();
  }
  Redraw();
  SetDirty(true);
}

void PresetFunctionsMenu::DoPopupMenu() {
  IMutexLock lock(&mMutex);
  IGraphics* pGraphics = mPlug->GetGUI();
  if (!pGraphics) {
    return;
  }
  IPopupMenu menu;
  for (int i = 0; i < mPlug->NPresets(); ++i) {
    menu.AddItem(mPlug->GetPresetName(i).c_str());
  }
  menu.AddSeparator();
  menu.AddItem("Save Program...");
  menu.AddItem("Load Program...");

  // The menu and the file dialog answer later, on the editor's loop. This
  // control lives as long as the editor surface, and a pop-up dismissed by
  // closing the editor answers nothing.
  const IRECT area = GetRECT();
  pGraphics->CreateIPopupMenu(menu, &area, [this](IPopupMenu* pChosen) {
    if (pChosen) OnMenuChoice(pChosen->GetChosenItemIdx());
  });
}

void PresetFunctionsMenu::OnMenuChoice(int chosen) {
  IMutexLock lock(&mMutex);
  const int nPresets = mPlug->NPresets();
  if (chosen < nPresets) {
    mSelected = chosen;
    mPlug->RestorePreset(chosen);
    return;
  }
  // The file commands work on the current preset, and the control shows it
  // from here on, not the command's item, which names no preset: a dialog
  // dropped because the editor closed never answers to set it.
  mSelected = mPlug->GetCurrentPresetIdx();
  if (chosen == nPresets + 1) {
    SaveProgram();
  } else if (chosen == nPresets + 2) {
    LoadProgram();
  }
  SetDirty(true);
}

void PresetFunctionsMenu::SaveProgram() {
  const WDL_String fileName(mPlug->GetPresetName(mPlug->GetCurrentPresetIdx()).c_str());
  mPlug->GetGUI()->PromptForFile(fileName, kFileSave, mDirectory, kProgramExtension,
                                 [this](const WDL_String& chosen, const WDL_String& dir) {
                                   IMutexLock lock(&mMutex);
                                   mDirectory = dir;
                                   mPlug->SaveProgramAsFXP(chosen.Get());
                                   NameCurrentPresetAfter(chosen);
                                 });
}

void PresetFunctionsMenu::LoadProgram() {
  mPlug->GetGUI()->PromptForFile(WDL_String(), kFileOpen, mDirectory, kProgramExtension,
                                 [this](const WDL_String& chosen, const WDL_String& dir) {
                                   IMutexLock lock(&mMutex);
                                   mDirectory = dir;
                                   mPlug->LoadProgramFromFXP(chosen.Get());
                                   NameCurrentPresetAfter(chosen);
                                 });
}

void PresetFunctionsMenu::NameCurrentPresetAfter(const WDL_String& fileName) {
  WDL_String withoutExtension(fileName.Get());
  withoutExtension.RemoveFileExtension();
  const std::string baseName = withoutExtension.GetFilePart();
  mPlug->ModifyCurrentPreset(baseName.c_str());
  mSelected = mPlug->GetCurrentPresetIdx();
  SetDirty(true);
}
