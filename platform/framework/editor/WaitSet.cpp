#include "platform/framework/editor/WaitSet.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>

WaitSet::WaitSet() : mFd(epoll_create1(EPOLL_CLOEXEC)) {}

WaitSet::~WaitSet() {
  if (mFd >= 0) close(mFd);
}

void WaitSet::Watch(const std::vector<int>& fds) {
  if (mFd < 0) return;
  for (const int fd : mWatched) {
    if (std::find(fds.begin(), fds.end(), fd) == fds.end()) {
      epoll_ctl(mFd, EPOLL_CTL_DEL, fd, nullptr);
    }
  }
  // Added every time: a closed descriptor leaves the set by itself, and a
  // new connection may come back under its number.
  for (const int fd : fds) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(mFd, EPOLL_CTL_ADD, fd, &event);
  }
  mWatched = fds;
}
