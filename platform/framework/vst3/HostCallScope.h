#pragma once

// Marks this thread as inside one of the host's calls into the plug-in for
// the scope's life; scopes nest. A host may hold a lock of its own, not a
// recursive one, across such a call and take it again in every callback, so
// a callback made meanwhile would hang it for good. Whatever the plug-in has
// to tell the host while this thread is inside a call is therefore kept and
// told once the call has returned. Other threads are not inside: the editor
// tells the host of its edits from the host's run loop while the audio
// thread is inside process.
class HostCallScope {
 public:
  HostCallScope();
  ~HostCallScope();
  HostCallScope(const HostCallScope&) = delete;
  HostCallScope& operator=(const HostCallScope&) = delete;

  static bool Inside();
};
