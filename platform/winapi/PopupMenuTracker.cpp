#include "platform/winapi/PopupMenuTracker.h"

#include <memory>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarTracker.h"
#include "platform/winapi/MenuPopupBehavior.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/PopupPlacement.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// The menu's pop-up owns its tracker, so that a menu destroyed from outside
// leaves nothing behind.
class TrackedMenuPopup : public MenuPopupBehavior {
 public:
  TrackedMenuPopup(std::unique_ptr<PopupMenuTracker> tracker,
                   const PopupMenuTracker::Request& request)
      : MenuPopupBehavior(request.menu, *tracker, false, request.minWidth, request.rightButton),
        mTracker(std::move(tracker)) {}

 private:
  std::unique_ptr<PopupMenuTracker> mTracker;
};

}  // namespace

UINT PopupMenuTracker::Track(const Request& request) {
  bool done = false;
  UINT chosen = 0;
  const HWND popup = Open(request, [&](UINT id) {
    chosen = id;
    done = true;
  });
  MessageQueue& queue = MessageQueue::ForCurrentThread();
  Desktop& desktop = Desktop::Instance();
  while (!done && desktop.Find(popup)) {
    MSG message{};
    if (!queue.Get(message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (Window* pPopup = desktop.Find(popup)) desktop.Destroy(*pPopup);
  return chosen;
}

HWND PopupMenuTracker::Open(const Request& request, OnEnd onEnd) {
  // One menu is open at a time.
  MenuBarTracker::Instance().Close();
  std::unique_ptr<PopupMenuTracker> tracker(new PopupMenuTracker(std::move(onEnd)));
  PopupMenuTracker& owner = *tracker;
  auto behavior = std::make_unique<TrackedMenuPopup>(std::move(tracker), request);
  const MenuPopupLayout& layout = behavior->Layout();
  Desktop& desktop = Desktop::Instance();
  WindowSpec spec;
  spec.style = WS_POPUP | WS_VISIBLE;
  spec.rect = PlacePopup(layout.Width(), layout.Height(), request.anchor, desktop.Screen());
  Window& popup = desktop.Create(std::move(behavior), spec);
  owner.mPopup = popup.Handle();
  desktop.SetCapture(&popup);
  return owner.mPopup;
}

void PopupMenuTracker::Finish(UINT id) {
  // The pop-up, and this tracker with it, are freed only once the message
  // that ends the menu is handled; nothing of this is touched after onEnd.
  const OnEnd onEnd = std::move(mOnEnd);
  mOnEnd = nullptr;
  Desktop& desktop = Desktop::Instance();
  if (Window* pPopup = desktop.Find(mPopup)) desktop.Destroy(*pPopup);
  if (onEnd) onEnd(id);
}

}  // namespace winapi
