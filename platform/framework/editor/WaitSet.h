#pragma once

#include <vector>

// One descriptor that is readable whenever one of a changing set of
// descriptors is: what an editor hands a host's run loop, which registers
// one descriptor per editor, while the editor's pop-ups bring connections
// of their own.
class WaitSet {
 public:
  WaitSet();
  ~WaitSet();
  WaitSet(const WaitSet&) = delete;
  WaitSet& operator=(const WaitSet&) = delete;

  // -1 when the system gave none.
  int Fd() const { return mFd; }
  // Watches exactly fds from now on.
  void Watch(const std::vector<int>& fds);

 private:
  int mFd;
  std::vector<int> mWatched;
};
