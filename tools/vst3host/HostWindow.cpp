/*
 * Opens a private X display connection, creates a plain black top-level window and keeps both in
 * State until destruction. Resize and the size getters use the cached width and height, which
 * Screenshot also uses to size its Image. Screenshot finds the window's screen position, clips
 * that rectangle to the root window and reads those pixels from the root. It turns each pixel into
 * 8-bit RGB through the image's colour masks and leaves any part off the screen black. The XSync
 * calls make each step wait until the server has carried it out.
 */
#include "tools/vst3host/HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tools/vst3host/HostError.h"

namespace vst3host {

struct HostWindow::State {
  Display* display = nullptr;
  Window window = 0;
  int width = 0;
  int height = 0;
};

namespace {

// The shift that brings a colour mask's lowest bit to bit 0, and the
// channel's 8-bit value.
int MaskShift(unsigned long mask) {
  // For example, the mask 0xFF00 gives a shift of 8, and a zero mask gives 0.
  int shift = 0;
  while (mask && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  // Scales the channel to 0..255 whatever its width. For a 5-bit field, 31 gives 31 * 255 / 31 =
  // 255 and 16 gives 131.
  const unsigned long value = (pixel & mask) >> MaskShift(mask);
  const unsigned long max = mask >> MaskShift(mask);
  return static_cast<std::uint8_t>(value * 255 / max);
}

// A busy X server may turn a new connection away for a moment (its queue of
// waiting connections is short), so a refused one is tried again.
Display* OpenDisplay() {
  // Without DISPLAY set, no attempt is made and the constructor reports the error.
  if (!std::getenv("DISPLAY")) return nullptr;
  // Makes up to 100 tries 10 ms apart, about a second in all, before giving up.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

}  // namespace

HostWindow::HostWindow(int width, int height, const std::string& title)
    : mState(std::make_unique<State>()) {
  mState->display = OpenDisplay();
  if (!mState->display) throw HostError("cannot open the X display (is DISPLAY set?)");
  // Sizes below 1 become 1, since an X window cannot have a zero size.
  mState->width = width > 0 ? width : 1;
  mState->height = height > 0 ? height : 1;
  Display* display = mState->display;
  const int screen = DefaultScreen(display);
  mState->window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                       static_cast<unsigned>(mState->width),
                                       static_cast<unsigned>(mState->height), 0,
                                       BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, mState->window, title.c_str());
  XMapWindow(display, mState->window);
  // Waits until the server has created and mapped the window, so it exists there when the
  // constructor returns.
  XSync(display, False);
}

HostWindow::~HostWindow() {
  XDestroyWindow(mState->display, mState->window);
  XCloseDisplay(mState->display);
}

unsigned long HostWindow::Id() const { return mState->window; }

int HostWindow::Width() const { return mState->width; }

int HostWindow::Height() const { return mState->height; }

void HostWindow::Resize(int width, int height) {
  // Non-positive sizes are ignored, and the cached size stays as it was.
  if (width < 1 || height < 1) return;
  mState->width = width;
  mState->height = height;
  XResizeWindow(mState->display, mState->window, static_cast<unsigned>(width),
                static_cast<unsigned>(height));
  XSync(mState->display, False);
}

void HostWindow::ScreenPosition(int* pX, int* pY) const {
  Window child = 0;
  int x = 0, y = 0;
  // Translating the window's origin into root coordinates gives its top-left corner on the screen;
  // the child result is not used.
  XTranslateCoordinates(mState->display, mState->window, DefaultRootWindow(mState->display), 0, 0,
                        &x, &y, &child);
  if (pX) *pX = x;
  if (pY) *pY = y;
}

void HostWindow::Sync() const { XSync(mState->display, False); }

Image HostWindow::Screenshot() const {
  Display* display = mState->display;
  XSync(display, False);
  // Read from the root window: that is what the screen shows, whatever the
  // depths of the windows inside ours.
  const Window root = DefaultRootWindow(display);
  XWindowAttributes rootAttributes{};
  XGetWindowAttributes(display, root, &rootAttributes);
  int left = 0, top = 0;
  ScreenPosition(&left, &top);
  // Clips to the screen. For example, a 200-wide window at left -50 on a 1920-wide screen reads
  // root x 0..149, which lands at image x 50..199.
  const int x0 = std::max(0, left), y0 = std::max(0, top);
  const int x1 = std::min(rootAttributes.width, left + mState->width);
  const int y1 = std::min(rootAttributes.height, top + mState->height);
  Image image(mState->width, mState->height);
  // When the window is wholly off the screen, the all-black image is returned without reading any
  // pixels.
  if (x1 <= x0 || y1 <= y0) return image;
  XImage* pImage = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0),
                             static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
  if (!pImage) throw HostError("cannot read the window's pixels");
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // XGetImage coordinates are relative to the clipped rectangle, and image coordinates are
      // relative to the window.
      const unsigned long pixel = XGetPixel(pImage, x - x0, y - y0);
      image.SetPixel(
          x - left, y - top,
          Image::Rgb{Channel(pixel, pImage->red_mask), Channel(pixel, pImage->green_mask),
                     Channel(pixel, pImage->blue_mask)});
    }
  }
  XDestroyImage(pImage);
  return image;
}

}  // namespace vst3host
