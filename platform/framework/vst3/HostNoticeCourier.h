#pragma once

// A thread of the module's own that tells hosts what the plug-ins kept for
// them while they were inside the host's calls, for plug-ins whose editor's
// timer is not there to do it: a host may offer its run loop only to an open
// editor, and a host that chose a program with no editor open must still
// learn its values.
//
// The thread runs while the module has it in service and some plug-in is
// enlisted; it looks at each plug-in a few dozen times a second, so keeping
// a notice needs no wake-up, on the audio thread neither. It holds no lock
// of the plug-in's while a plug-in tells its host, so the host may call back
// into the plug-in or wait on its own lock meanwhile. A host that holds a lock
// of its own across terminate or setComponentHandler and takes it again in
// the callbacks would wait on itself: those calls wait for a delivery under
// way, so that nothing reaches a handler after it was let go.
class HostNoticeCourier {
 public:
  class Client {
   public:
    // Whether there is something to tell now. Called with the courier's lock
    // held: it may read atomics, nothing more.
    virtual bool HasNoticesForCourier() const = 0;
    virtual void DeliverFromCourier() = 0;

   protected:
    ~Client() = default;
  };

  // The module's entry and exit. Out of service, Enlist does nothing; taking
  // it out waits for the thread to end.
  static void PutInService();
  static void TakeOutOfService();

  static void Enlist(Client* pClient);
  // Once it returns, the courier neither calls pClient nor will.
  static void Dismiss(Client* pClient);
  // Once it returns, no delivery to pClient is under way; later ones may come.
  static void AwaitDelivery(const Client* pClient);
};
