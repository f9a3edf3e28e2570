#include "platform/winapi/NamedMutex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/winapi/WinBase.h"

namespace winapi {

namespace {

// Named mutexes this process holds a handle to, so that a second handle
// shares the object (and its ownership) as on Windows.
std::mutex gNamesMutex;
std::map<std::string, std::weak_ptr<NamedMutex>> gNames;

std::string SafeName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    safe += plain ? c : '_';
  }
  return safe;
}

bool IsFolder(const char* path) {
  struct stat status {};
  return path && path[0] == '/' && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

DWORD ErrorOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case ELOOP:
      return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    default:
      return ERROR_INVALID_HANDLE;
  }
}

// The lock file, opened; -1 with errno set when it cannot be, or when
// someone else owns it (a file planted in a shared folder).
int OpenLockFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// The lock file's bytes: whoever looks at the name or takes it holds the
// gate alone meanwhile; every process with a handle holds the name shared.
// The locks belong to the open file, so the system drops them with the last
// descriptor, when the process ends at the latest.
constexpr off_t kGateByte = 0;
constexpr off_t kNameByte = 1;

bool LockByte(int fd, off_t byte, short type, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool OthersHoldByte(int fd, off_t byte) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

NamedMutex::~NamedMutex() {
  if (mLockFd >= 0) close(mLockFd);
}

std::string NamedMutex::LockFilePath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsFolder(runtime)) return std::string(runtime) + "/" + SafeName(name) + ".mutex";
  return "/tmp/" + SafeName(name) + ".mutex." + std::to_string(getuid());
}

std::shared_ptr<NamedMutex> NamedMutex::CreateUnnamed() {
  return std::shared_ptr<NamedMutex>(new NamedMutex(-1));
}

NamedMutex::Result NamedMutex::Acquire(const std::string& name, bool create) {
  std::lock_guard<std::mutex> lock(gNamesMutex);
  Result result;
  if (std::shared_ptr<NamedMutex> known = gNames[name].lock()) {
    result.mutex = known;
    result.existed = true;
    return result;
  }
  const int fd = OpenLockFile(LockFilePath(name));
  if (fd < 0) {
    result.error = ErrorOf(errno);
    return result;
  }
  // Looking at the name and holding it are one step to every other process:
  // two starts at one instant can't both find it free, nor block each
  // other's look into both finding it taken.
  if (!LockByte(fd, kGateByte, F_WRLCK, true)) {
    result.error = ErrorOf(errno);
    close(fd);
    return result;
  }
  result.existed = OthersHoldByte(fd, kNameByte);
  if (!result.existed && !create) {
    close(fd);
    result.error = ERROR_FILE_NOT_FOUND;
    return result;
  }
  if (!LockByte(fd, kNameByte, F_RDLCK, false)) {
    result.error = ErrorOf(errno);
    close(fd);
    return result;
  }
  LockByte(fd, kGateByte, F_UNLCK, false);
  result.mutex = std::shared_ptr<NamedMutex>(new NamedMutex(fd));
  gNames[name] = result.mutex;
  return result;
}

void NamedMutex::TakeOwnership(DWORD thread) {
  mOwner = thread;
  ++mCount;
}

bool NamedMutex::Release(DWORD thread) {
  if (mCount == 0 || mOwner != thread) return false;
  if (--mCount == 0) mOwner = 0;
  return true;
}

}  // namespace winapi
