/*
 * Implements the host's in-memory state stream: a byte vector plus a position that read, write and
 * seek move independently of the vector's size. A write grows the vector and zero-fills any gap
 * left by an earlier seek past the end. A read copies only what lies between the position and the
 * end. Every transfer may be capped by mMaxTransfer, and no operation lets the size or the
 * position pass 1 GiB.
 */
#include "tools/vst3host/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

namespace {

// A stream larger than this is not state but a fault.
constexpr int64 kMaxSize = int64{1} << 30;

}  // namespace

tresult MemoryStream::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  // The two bases need distinct pointers, so FUnknown and IBStream resolve to the IBStream base
  // and ISizeableStream to its own.
  if (UidEquals(queryIid, FUnknown::iid) || UidEquals(queryIid, IBStream::iid)) {
    *obj = static_cast<IBStream*>(this);
  } else if (UidEquals(queryIid, ISizeableStream::iid)) {
    *obj = static_cast<ISizeableStream*>(this);
  } else {
    return kNoInterface;
  }
  // Each successful query adds a reference for the plug-in to release; RefCount shows whether it
  // did.
  addRef();
  return kResultOk;
}

int32 MemoryStream::Capped(int32 numBytes) const {
  // For example, with a cap of 4, a request for 10 bytes moves 4, and the caller must loop.
  return mMaxTransfer > 0 ? std::min(numBytes, mMaxTransfer) : numBytes;
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  if (numBytesRead) *numBytesRead = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  // The position may lie past the end after a seek or a shrink. available is therefore clamped at
  // 0, and such a read gives 0 bytes with kResultOk.
  const int64 available = std::max<int64>(0, static_cast<int64>(mBytes.size()) - mPosition);
  const auto count = static_cast<int32>(std::min<int64>(Capped(numBytes), available));
  if (count > 0) std::memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(count));
  mPosition += count;
  if (numBytesRead) *numBytesRead = count;
  return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  if (numBytesWritten) *numBytesWritten = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  const int32 count = Capped(numBytes);
  // The end is computed in 64 bits. For example, position 8 and 4 bytes on a 5-byte stream resize
  // it to 12, with bytes 5..7 zero.
  const int64 end = mPosition + count;
  if (end > kMaxSize) return kOutOfMemory;
  if (end > static_cast<int64>(mBytes.size())) mBytes.resize(static_cast<size_t>(end));
  if (count > 0) std::memcpy(mBytes.data() + mPosition, buffer, static_cast<size_t>(count));
  mPosition = end;
  if (numBytesWritten) *numBytesWritten = count;
  return kResultOk;
}

tresult MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  int64 base = 0;
  switch (mode) {
    case kIBSeekSet:
      break;
    case kIBSeekCur:
      base = mPosition;
      break;
    case kIBSeekEnd:
      base = static_cast<int64>(mBytes.size());
      break;
    default:
      return kInvalidArgument;
  }
  const int64 target = base + pos;
  // A negative or too-large target fails and leaves the position alone.
  if (target < 0 || target > kMaxSize) return kInvalidArgument;
  // Seeking past the end is allowed; a later write fills the gap with zeros.
  mPosition = target;
  if (result) *result = mPosition;
  return kResultOk;
}

tresult MemoryStream::tell(int64* pos) {
  if (!pos) return kInvalidArgument;
  *pos = mPosition;
  return kResultOk;
}

tresult MemoryStream::getStreamSize(int64& size) {
  size = static_cast<int64>(mBytes.size());
  return kResultOk;
}

tresult MemoryStream::setStreamSize(int64 size) {
  if (size < 0 || size > kMaxSize) return kInvalidArgument;
  // Shrinking does not move the position, which may then lie past the end.
  mBytes.resize(static_cast<size_t>(size));
  return kResultOk;
}

}  // namespace vst3host
