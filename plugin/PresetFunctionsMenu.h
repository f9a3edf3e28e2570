#pragma once

#include "platform/framework/editor/ITextControl.h"
#include "platform/framework/WDL_Mutex.h"
#include "platform/framework/WDL_String.h"

// The preset line of the editor: shows a preset's name and, on a left
// click, pops up every preset plus "Save Program..." and "Load Program...",
// which write the current preset to a program file or read one into it.
// The menu and the file dialog answer on the editor's loop, after the call
// that opened them has returned.
class PresetFunctionsMenu : public ITextControl {
 public:
  PresetFunctionsMenu(IPlugBase* pPlug, const IRECT* pR, const IText* pText);
  ~PresetFunctionsMenu() override;

  bool Draw(IGraphics* pGraphics) override;
  void OnMouseDown(int x, int y, IMouseMod* pMod) override;

  void DoPopupMenu();

  // The preset whose name the control shows.
  int Selected() const { return mSelected; }
  // The folder the next file dialog opens in.
  const WDL_String& Directory() const { return mDirectory; }

 private:
  void OnMenuChoice(int chosen);
  void SaveProgram();
  void LoadProgram();
  // After a save or a load, whatever the dialog's outcome: the current
  // preset takes the current values and the file's base name, if any, and
  // the control shows it.
  void NameCurrentPresetAfter(const WDL_String& fileName);

  WDL_String mDirectory;
  int mSelected = 0;
  WDL_Mutex mMutex;
};
