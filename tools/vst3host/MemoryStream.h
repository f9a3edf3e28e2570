#pragma once

#include <atomic>
#include <vector>

#include "platform/vst3/IBStream.h"

namespace vst3host {

// The host's stream for saved state: bytes in memory with a position. A read
// past the end delivers what is left (perhaps nothing) and succeeds, as
// plug-ins expect of host streams. The stream is owned by the host; the
// reference count only watches what a plug-in does with it.
class MemoryStream : public Steinberg::IBStream, public Steinberg::ISizeableStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<unsigned char> bytes) : mBytes(std::move(bytes)) {}
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  virtual ~MemoryStream() = default;

  const std::vector<unsigned char>& Bytes() const { return mBytes; }
  Steinberg::int64 Position() const { return mPosition; }
  // Caps every read and write at this many bytes, as some hosts' streams do;
  // 0 for no cap.
  void SetMaxTransfer(int bytes) { mMaxTransfer = bytes; }
  Steinberg::uint32 RefCount() const { return mRefCount.load(); }

  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override { return ++mRefCount; }
  Steinberg::uint32 release() override { return --mRefCount; }

  Steinberg::tresult read(void* buffer, Steinberg::int32 numBytes,
                          Steinberg::int32* numBytesRead) override;
  Steinberg::tresult write(void* buffer, Steinberg::int32 numBytes,
                           Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult seek(Steinberg::int64 pos, Steinberg::int32 mode,
                          Steinberg::int64* result) override;
  Steinberg::tresult tell(Steinberg::int64* pos) override;

  Steinberg::tresult getStreamSize(Steinberg::int64& size) override;
  Steinberg::tresult setStreamSize(Steinberg::int64 size) override;

 private:
  Steinberg::int32 Capped(Steinberg::int32 numBytes) const;

  std::vector<unsigned char> mBytes;
  Steinberg::int64 mPosition = 0;
  int mMaxTransfer = 0;
  std::atomic<Steinberg::uint32> mRefCount{1};
};

}  // namespace vst3host
