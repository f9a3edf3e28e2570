#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vst3/IEditController.h"
#include "platform/vst3/IHostApplication.h"
#include "platform/vst3/IRunLoop.h"
#include "platform/vst3/IUnitInfo.h"
#include "tools/vst3host/HostEdit.h"

namespace vst3host {

// What the host hands a plug-in: the context of initialize and of the
// factory, and the component handler. It records every edit, restart and
// program-list change the plug-in reports, from whichever thread. When a
// run loop is given it answers for it too, which is how a plug-in finds the
// run loop through the factory's context.
//
// The host owns the object and keeps it alive longer than any plug-in that
// got it; references are counted only so that tests can see them balance.
class HostContext : public Steinberg::Vst::IHostApplication,
                    public Steinberg::Vst::IComponentHandler,
                    public Steinberg::Vst::IComponentHandler2,
                    public Steinberg::Vst::IUnitHandler {
 public:
  explicit HostContext(std::string name = "vst3host");
  HostContext(const HostContext&) = delete;
  HostContext& operator=(const HostContext&) = delete;
  virtual ~HostContext() = default;

  void SetRunLoop(Steinberg::Linux::IRunLoop* pRunLoop) { mRunLoop = pRunLoop; }
  // The object as the plain FUnknown that initialize and setHostContext take.
  Steinberg::FUnknown* Unknown() { return static_cast<Steinberg::Vst::IHostApplication*>(this); }

  std::vector<HostEdit> Edits() const;
  void ClearEdits();
  // How many edits of kind the plug-in reported for id (any id for restarts).
  int Count(HostEdit::Kind kind, Steinberg::Vst::ParamID id = 0) const;
  Steinberg::uint32 RefCount() const { return mRefCount.load(); }

  // FUnknown, shared by every interface.
  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override { return ++mRefCount; }
  Steinberg::uint32 release() override { return --mRefCount; }

  // IHostApplication
  Steinberg::tresult getName(Steinberg::Vst::String128 name) override;
  Steinberg::tresult createInstance(Steinberg::TUID cid, Steinberg::TUID queryIid,
                                    void** obj) override;

  // IComponentHandler
  Steinberg::tresult beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult performEdit(Steinberg::Vst::ParamID id,
                                 Steinberg::Vst::ParamValue valueNormalized) override;
  Steinberg::tresult endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult restartComponent(Steinberg::int32 flags) override;

  // IComponentHandler2
  Steinberg::tresult setDirty(Steinberg::TBool state) override;
  Steinberg::tresult requestOpenEditor(Steinberg::FIDString name) override;
  Steinberg::tresult startGroupEdit() override;
  Steinberg::tresult finishGroupEdit() override;

  // IUnitHandler
  Steinberg::tresult notifyUnitSelection(Steinberg::Vst::UnitID unitId) override;
  Steinberg::tresult notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                             Steinberg::int32 programIndex) override;

 private:
  void Record(const HostEdit& edit);

  std::string mName;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  std::atomic<Steinberg::uint32> mRefCount{1};
  mutable std::mutex mLock;
  std::vector<HostEdit> mEdits;
};

}  // namespace vst3host
