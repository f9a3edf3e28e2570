#pragma once

#include <memory>
#include <vector>

#include "platform/vst3/IParameterChanges.h"
#include "tools/vst3host/ParamValueQueue.h"

namespace vst3host {

// The parameter changes of one block: one queue per parameter, in the order
// they were first added. Every queue is made up front, so a block's changes
// can be gathered on the audio thread without allocating.
class ParameterChanges : public Steinberg::Vst::IParameterChanges {
 public:
  explicit ParameterChanges(int maxParameters = 64, int maxPointsPerParameter = 16);
  ParameterChanges(const ParameterChanges&) = delete;
  ParameterChanges& operator=(const ParameterChanges&) = delete;
  virtual ~ParameterChanges() = default;

  void Clear() { mCount = 0; }
  // One point; false when there is no room left.
  bool Add(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
           Steinberg::int32 sampleOffset = 0);

  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override { return 1; }
  Steinberg::uint32 release() override { return 1; }

  Steinberg::int32 getParameterCount() override { return mCount; }
  Steinberg::Vst::IParamValueQueue* getParameterData(Steinberg::int32 index) override;
  // The queue of id, made when it is new; null when every queue is taken.
  Steinberg::Vst::IParamValueQueue* addParameterData(const Steinberg::Vst::ParamID& id,
                                                     Steinberg::int32& index) override;

 private:
  std::vector<std::unique_ptr<ParamValueQueue>> mQueues;
  Steinberg::int32 mCount = 0;
};

}  // namespace vst3host
