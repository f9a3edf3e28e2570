#include "platform/framework/vst3/HostNoticeCourier.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Quick enough that a host shows a program it chose at once, rare enough
// to cost nothing.
constexpr std::chrono::milliseconds kRound{20};

struct Courier {
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable delivered;
  bool inService = false;
  std::vector<HostNoticeCourier::Client*> clients;
  HostNoticeCourier::Client* delivering = nullptr;
  std::thread thread;
  // Each thread runs until the generation it was started for has passed,
  // so that a thread being stopped never takes over a newer one's work.
  unsigned generation = 0;

  // A host that exits or unloads the module without terminating its
  // plug-ins: the thread ends with the module's statics.
  ~Courier() {
    std::unique_lock<std::mutex> hold(lock);
    ++generation;
    wake.notify_all();
    std::thread running = std::move(thread);
    hold.unlock();
    if (running.joinable()) running.join();
  }
};

thread_local bool tOnCourierThread = false;

Courier& State() {
  static Courier courier;
  return courier;
}

void DeliverRound(Courier& courier, std::unique_lock<std::mutex>& lock, unsigned generation) {
  // By index: the list may change while a client is told.
  for (size_t i = 0; i < courier.clients.size() && courier.generation == generation; ++i) {
    HostNoticeCourier::Client* pClient = courier.clients[i];
    if (!pClient->HasNoticesForCourier()) continue;
    courier.delivering = pClient;
    lock.unlock();
    pClient->DeliverFromCourier();
    lock.lock();
    courier.delivering = nullptr;
    courier.delivered.notify_all();
  }
}

void Run(unsigned generation) {
  Courier& courier = State();
  tOnCourierThread = true;
  std::unique_lock<std::mutex> lock(courier.lock);
  while (courier.generation == generation) {
    DeliverRound(courier, lock, generation);
    courier.wake.wait_for(lock, kRound, [&] { return courier.generation != generation; });
  }
}

void StartThread(Courier& courier) {
  if (courier.thread.joinable()) return;
  courier.thread = std::thread(Run, ++courier.generation);
}

// Called with the lock held; the thread is joined after it is let go.
std::thread StopThread(Courier& courier) {
  ++courier.generation;
  courier.wake.notify_all();
  return std::move(courier.thread);
}

void Join(std::thread thread) {
  if (!thread.joinable()) return;
  // A client dismissed from inside a delivery: the thread ends by itself
  // once the delivery returns.
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

void AwaitDeliveryLocked(Courier& courier, std::unique_lock<std::mutex>& lock,
                         const HostNoticeCourier::Client* pClient) {
  // A host that lets go of its handler from inside a delivery.
  if (tOnCourierThread) return;
  courier.delivered.wait(lock, [&] { return courier.delivering != pClient; });
}

}  // namespace

void HostNoticeCourier::PutInService() {
  Courier& courier = State();
  std::lock_guard<std::mutex> lock(courier.lock);
  courier.inService = true;
}

void HostNoticeCourier::TakeOutOfService() {
  Courier& courier = State();
  std::thread thread;
  {
    std::unique_lock<std::mutex> lock(courier.lock);
    courier.inService = false;
    courier.clients.clear();
    thread = StopThread(courier);
  }
  Join(std::move(thread));
}

void HostNoticeCourier::Enlist(Client* pClient) {
  Courier& courier = State();
  std::lock_guard<std::mutex> lock(courier.lock);
  if (!courier.inService || !pClient) return;
  if (std::find(courier.clients.begin(), courier.clients.end(), pClient) == courier.clients.end()) {
    courier.clients.push_back(pClient);
  }
  StartThread(courier);
}

void HostNoticeCourier::Dismiss(Client* pClient) {
  Courier& courier = State();
  std::thread thread;
  {
    std::unique_lock<std::mutex> lock(courier.lock);
    auto& clients = courier.clients;
    clients.erase(std::remove(clients.begin(), clients.end(), pClient), clients.end());
    AwaitDeliveryLocked(courier, lock, pClient);
    // The last one out stops the thread, so that none runs while the host
    // may unload the module.
    if (clients.empty()) thread = StopThread(courier);
  }
  Join(std::move(thread));
}

void HostNoticeCourier::AwaitDelivery(const Client* pClient) {
  Courier& courier = State();
  std::unique_lock<std::mutex> lock(courier.lock);
  AwaitDeliveryLocked(courier, lock, pClient);
}
