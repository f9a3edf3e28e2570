/*
 * Loads the library, finds the routine descriptor function by its exported name, and asks it for
 * the new-plug-in, open and close routines. Open and Close forward to those routines and count the
 * successful opens, so the destructor closes as many times as the module was opened.
 */
#include "tools/rtashost/RtasModule.h"

#include "tools/vst3host/HostError.h"

using vst3host::HostError;

namespace rtashost {

namespace {

std::string FourChars(OSType code) {
  std::string text;
  // Spells a four-character code from its most significant byte down, one char per byte.
  for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xFF);
  return text;
}

}  // namespace

void RecordingListener::EffectTypeAdded(const CEffectType* pType) {
  events.push_back("type " + FourChars(pType->GetTypeID()));
}

void RecordingListener::CustomViewRegistered(const char* name) {
  events.push_back(std::string("view ") + name);
}

RtasModule::RtasModule(const std::string& bundlePath)
    : mLibrary(bundlePath),
      mGetRoutine(reinterpret_cast<decltype(mGetRoutine)>(
          mLibrary.Symbol("_PI_GetRoutineDescriptor"))),
      mNewPlugIn(reinterpret_cast<decltype(mNewPlugIn)>(mGetRoutine(kRoutineNewPlugIn))),
      mOpen(reinterpret_cast<decltype(mOpen)>(mGetRoutine(kRoutineWinPlugInOpen))),
      mClose(reinterpret_cast<decltype(mClose)>(mGetRoutine(kRoutineWinPlugInClose))) {
  if (!mNewPlugIn || !mOpen || !mClose) {
    throw HostError("the module " + Path() + " lacks one of its routines");
  }
}

RtasModule::~RtasModule() {
  while (mOpens > 0) Close();
}

ComponentResult RtasModule::Open(IRegistrationListener* listener, IProcessGroup** ppGroup) {
  const ComponentResult result = mOpen(listener, ppGroup);
  // A failed open or close leaves the count alone, so it tracks only the opens reported as done.
  if (result == kRTASSuccess) ++mOpens;
  return result;
}

ComponentResult RtasModule::Close() {
  const ComponentResult result = mClose();
  if (result == kRTASSuccess) --mOpens;
  return result;
}

}  // namespace rtashost
