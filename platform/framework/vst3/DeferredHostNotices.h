#pragma once

#include <vector>

// What the plug-in had to tell the host while the host was inside one of
// its calls (HostCallScope), kept until it may: each parameter's last edited
// value, the end of a gesture whose begin the host heard, and whether the
// program changed. A kept edit is told later as a whole gesture, begin,
// perform and end, or as perform and end when it closes a gesture the host
// already heard begin; a begin alone tells a host nothing worth keeping.
//
// Sized with the parameters, so that keeping a notice allocates nothing, on
// the audio thread too. It has no lock of its own: its owner holds the
// plug-in mutex around every use.
class DeferredHostNotices {
 public:
  struct Edit {
    int idx;
    double normalized;
    // Whether there is a value to tell.
    bool performed;
    // Whether the host already heard the gesture's begin.
    bool begun;
  };

  explicit DeferredHostNotices(int nParams);

  // A later edit of the same parameter replaces the one kept.
  void KeepEdit(int idx, double normalized);
  void KeepProgramChange() { mProgramChange = true; }

  // Gestures the host heard outside its calls. An end that comes inside
  // one is owed to the host; KeepEnd answers whether it was.
  void BeginHeard(int idx);
  void EndHeard(int idx);
  bool KeepEnd(int idx);

  // The edits and owed ends kept, in parameter order, and the program
  // change; each leaves nothing behind.
  std::vector<Edit> TakeEdits();
  bool TakeProgramChange();

 private:
  bool Holds(int idx) const { return idx >= 0 && idx < static_cast<int>(mEditValues.size()); }

  std::vector<double> mEditValues;
  std::vector<bool> mEdited;
  std::vector<bool> mGestureOpen;
  std::vector<bool> mEndOwed;
  bool mAnyEdit = false;
  bool mProgramChange = false;
};
