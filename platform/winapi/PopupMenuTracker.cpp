#include "platform/winapi/PopupMenuTracker.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarTracker.h"
#include "platform/winapi/MenuPopupBehavior.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/PopupPlacement.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

UINT PopupMenuTracker::Track(const Request& request) {
  // One menu is open at a time.
  MenuBarTracker::Instance().Close();
  PopupMenuTracker tracker;
  auto behavior = std::make_unique<MenuPopupBehavior>(request.menu, tracker, false,
                                                      request.minWidth, request.rightButton);
  const MenuPopupLayout& layout = behavior->Layout();
  Desktop& desktop = Desktop::Instance();
  WindowSpec spec;
  spec.style = WS_POPUP | WS_VISIBLE;
  spec.rect = PlacePopup(layout.Width(), layout.Height(), request.anchor, desktop.Screen());
  Window& popup = desktop.Create(std::move(behavior), spec);
  const HWND handle = popup.Handle();
  desktop.SetCapture(&popup);
  tracker.Serve(handle);
  if (Window* pPopup = desktop.Find(handle)) desktop.Destroy(*pPopup);
  return tracker.mChosen;
}

void PopupMenuTracker::Serve(HWND popup) {
  MessageQueue& queue = MessageQueue::ForCurrentThread();
  while (!mDone && Desktop::Instance().Find(popup)) {
    MSG message{};
    if (!queue.Get(message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void PopupMenuTracker::OnMenuChoice(UINT id) {
  mChosen = id;
  mDone = true;
}

}  // namespace winapi
