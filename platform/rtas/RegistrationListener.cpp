/*
 * Keeps the current registration's listener in one atomic pointer that any thread may read.
 */
#include "platform/rtas/RegistrationListener.h"

#include <atomic>

namespace {

std::atomic<IRegistrationListener*> gListener{nullptr};

}  // namespace

IRegistrationListener* CurrentRegistrationListener() { return gListener.load(); }

void SetCurrentRegistrationListener(IRegistrationListener* pListener) { gListener = pListener; }
