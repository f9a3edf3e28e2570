#pragma once

#include "platform/vst3/FUnknown.h"

namespace Steinberg {

// A host's byte stream for saved state. A read at the end of the data
// succeeds with fewer bytes (even none), so callers check the count; the
// out-pointers may be null. A stream may be a window onto a larger file, with
// positions relative to the window.
class IBStream : public FUnknown {
 public:
  static constexpr int32 kIBSeekSet = 0;
  static constexpr int32 kIBSeekCur = 1;
  static constexpr int32 kIBSeekEnd = 2;

  virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
  virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
  virtual tresult seek(int64 pos, int32 mode, int64* result) = 0;
  virtual tresult tell(int64* pos) = 0;

  static constexpr Uid iid{0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B};
};

// Optional on a host stream.
class ISizeableStream : public FUnknown {
 public:
  virtual tresult getStreamSize(int64& size) = 0;
  virtual tresult setStreamSize(int64 size) = 0;

  static constexpr Uid iid{0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F};
};

}  // namespace Steinberg
