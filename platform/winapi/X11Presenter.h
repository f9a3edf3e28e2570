#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/graphics/Surface.h"
#include "platform/graphics/WindowEvent.h"
#include "platform/graphics/X11Window.h"
#include "platform/winapi/Presenter.h"
#include "platform/winapi/X11Desktop.h"

namespace winapi {

// Shows the model on an X display: each visible top-level window of ours
// gets an X11Window of its size at its place (a top-level window with its
// title, a dialog kept above its owner, a pop-up for an open list or menu),
// painted by the WindowPainter whenever the model changed it; the mouse and
// keys of those windows come back as the model's input. A window hidden or
// destroyed closes; one whose size changes opens anew.
class X11Presenter : public Presenter {
 public:
  explicit X11Presenter(std::unique_ptr<X11Desktop> desktop);
  ~X11Presenter() override;

  RECT Screen() override;
  void Update() override;
  void Hide(HWND window) override;
  bool CollectWaits(std::vector<pollfd>& waits) override;
  void ServeEvents() override;
  unsigned long FindForeignWindow(const std::string& title) override;
  bool ActivateForeignWindow(unsigned long native) override;
  bool ForeignRect(unsigned long native, RECT* pRect) override;
  void Raise(const Window& window) override;

  // The window that fills window's client area; made on first use.
  unsigned long ClientHost(const Window& window);
  // The top-level window of ours that shows native or holds it (another
  // library's window in a client area); null when none does.
  HWND WindowHolding(unsigned long native);

 private:
  struct Shown {
    std::unique_ptr<gfx::X11Window> x11;
    gfx::Surface surface;
    RECT rect{0, 0, 0, 0};
    std::string title;
  };

  // The X window showing a top-level window; 0 while it is not shown.
  unsigned long NativeOf(HWND window) const;
  void Open(Window& window, Shown& shown);
  void Close(HWND handle, Shown& shown);
  void Reshape(Window& window, Shown& shown);
  void EmbedHost(const Window& window, const Shown& shown);
  void OnEvent(HWND handle, const gfx::WindowEvent& event);
  void FollowWindowManager(Window& window, const gfx::WindowEvent& event);

  std::unique_ptr<X11Desktop> mDesktop;
  std::map<HWND, Shown> mShown;
  std::map<HWND, unsigned long> mHosts;
};

}  // namespace winapi
