#pragma once

#include <vector>

#include "platform/vst3/IParameterChanges.h"

namespace vst3host {

// The changes of one parameter within a block. Room for the points is made
// up front, so that filling and reading a queue on the audio thread
// allocates nothing. The queue belongs to its ParameterChanges; plug-ins
// borrow it without counting references.
class ParamValueQueue : public Steinberg::Vst::IParamValueQueue {
 public:
  explicit ParamValueQueue(int maxPoints);
  ParamValueQueue(const ParamValueQueue&) = delete;
  ParamValueQueue& operator=(const ParamValueQueue&) = delete;
  virtual ~ParamValueQueue() = default;

  void Reset(Steinberg::Vst::ParamID id);

  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override { return 1; }
  Steinberg::uint32 release() override { return 1; }

  Steinberg::Vst::ParamID getParameterId() override { return mId; }
  Steinberg::int32 getPointCount() override { return mCount; }
  Steinberg::tresult getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                              Steinberg::Vst::ParamValue& value) override;
  // Points must come in order of their offsets; a point at the offset of the
  // last one replaces it. Refused when the queue is full.
  Steinberg::tresult addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                              Steinberg::int32& index) override;

 private:
  struct Point {
    Steinberg::int32 offset;
    Steinberg::Vst::ParamValue value;
  };

  Steinberg::Vst::ParamID mId = Steinberg::Vst::kNoParamId;
  std::vector<Point> mPoints;
  Steinberg::int32 mCount = 0;
};

}  // namespace vst3host
