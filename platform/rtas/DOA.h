#pragma once

#include <atomic>
#include <cstdint>

// The library's reference-counted objects.
namespace DOA {

// What a host holds: interfaces asked for by name, kept by references.
class IUnknown {
 public:
  // 0 and the interface with a reference for the caller; non-zero and null
  // for an interface the object does not have.
  virtual std::int32_t QueryInterface(const char* iid, void** ppInterface) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

// The object's own count, which its IUnknown forwards to.
class INondelegatingUnknown {
 public:
  virtual std::uint32_t NDAddRef() = 0;
  virtual std::uint32_t NDRelease() = 0;

 protected:
  virtual ~INondelegatingUnknown() = default;
};

// Counts references from one, the maker's; the last release deletes the
// object.
class CUnknown : public INondelegatingUnknown {
 public:
  std::uint32_t NDAddRef() override { return ++mRefCount; }
  std::uint32_t NDRelease() override {
    const std::uint32_t count = DropReference();
    if (count == 0) delete this;
    return count;
  }

 protected:
  ~CUnknown() override = default;
  // For a derived class that deletes itself as what it is.
  std::uint32_t DropReference() { return --mRefCount; }

 private:
  std::atomic<std::uint32_t> mRefCount{1};
};

}  // namespace DOA
