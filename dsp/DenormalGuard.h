#pragma once

// Turns on flush-to-zero and denormals-are-zero for the current thread for
// the guard's lifetime and restores the previous mode afterwards. The tube
// stages' filters decay towards zero in silence; without this they would
// crawl through denormal numbers at a hundred times the normal cost.
class DenormalGuard {
 public:
  DenormalGuard();
  ~DenormalGuard();

  DenormalGuard(const DenormalGuard&) = delete;
  DenormalGuard& operator=(const DenormalGuard&) = delete;

 private:
  unsigned int mSavedMode;
};
