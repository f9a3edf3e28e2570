#pragma once

#include <vector>

// What the plug-in had to tell the host while the host was inside one of
// its calls (HostCallScope), kept until it may: each parameter's last edited
// value and whether the program changed. A kept edit is told later as a
// whole gesture, begin, perform and end; a begin or end alone tells a host
// nothing worth keeping.
//
// Sized with the parameters, so that keeping a notice allocates nothing, on
// the audio thread too. It has no lock of its own: its owner holds the
// plug-in mutex around every use.
class DeferredHostNotices {
 public:
  struct Edit {
    int idx;
    double normalized;
  };

  explicit DeferredHostNotices(int nParams);

  // A later edit of the same parameter replaces the one kept.
  void KeepEdit(int idx, double normalized);
  void KeepProgramChange() { mProgramChange = true; }

  // The edits kept, in parameter order, and the program change; each leaves
  // nothing behind.
  std::vector<Edit> TakeEdits();
  bool TakeProgramChange();

 private:
  std::vector<double> mEditValues;
  std::vector<bool> mEdited;
  bool mAnyEdit = false;
  bool mProgramChange = false;
};
