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
  const int nPresets = mPlug->NPresets();
  IPopupMenu menu;
  for (int i = 0; i < nPresets; ++i) {
    menu.AddItem(mPlug->GetPresetName(i).c_str());
  }
  menu.AddSeparator();
  menu.AddItem("Save Program...");
  menu.AddItem("Load Program...");

  const IRECT area = GetRECT();
  const IPopupMenu* pChosen = pGraphics->CreateIPopupMenu(&menu, &area);
  if (!pChosen) {
    return;
  }
  const int chosen = pChosen->GetChosenItemIdx();
  mSelected = chosen;
  if (chosen < nPresets) {
    mPlug->RestorePreset(chosen);
    return;
  }
  if (chosen == nPresets + 1) {
    SaveProgram();
  } else if (chosen == nPresets + 2) {
    LoadProgram();
  }
  SetDirty(true);
}

void PresetFunctionsMenu::SaveProgram() {
  WDL_String fileName(mPlug->GetPresetName(mPlug->GetCurrentPresetIdx()).c_str());
  mPlug->GetGUI()->PromptForFile(&fileName, kFileSave, &mDirectory, kProgramExtension);
  mPlug->SaveProgramAsFXP(fileName.Get());
  NameCurrentPresetAfter(fileName);
}

void PresetFunctionsMenu::LoadProgram() {
  WDL_String fileName;
  mPlug->GetGUI()->PromptForFile(&fileName, kFileOpen, &mDirectory, kProgramExtension);
  mPlug->LoadProgramFromFXP(fileName.Get());
  NameCurrentPresetAfter(fileName);
}

void PresetFunctionsMenu::NameCurrentPresetAfter(const WDL_String& fileName) {
  WDL_String withoutExtension(fileName.Get());
  withoutExtension.RemoveFileExtension();
  const std::string baseName = withoutExtension.GetFilePart();
  mPlug->ModifyCurrentPreset(baseName.c_str());
  mSelected = mPlug->GetCurrentPresetIdx();
}
