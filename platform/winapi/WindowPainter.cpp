/*
 * Paints a top-level window onto a surface sized to it. It draws the background, then the menu bar
 * when the window shows one, then the window's own behaviour over its client area, then its
 * visible descendants depth first. Children are drawn last to first, so the first child made ends
 * up on top.
 */
#include "platform/winapi/WindowPainter.h"

#include "platform/winapi/Look.h"
#include "platform/winapi/MenuBarLayout.h"
#include "platform/winapi/MenuBarTracker.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/Window.h"

namespace winapi {

void WindowPainter::Paint(const Window& topLevel, gfx::Surface& surface) {
  // The surface is replaced only when its size differs from the window's.
  if (surface.Width() != topLevel.Width() || surface.Height() != topLevel.Height()) {
    surface = gfx::Surface(topLevel.Width(), topLevel.Height());
  }
  WidgetPainter painter(surface);
  painter.Background(surface.Bounds());
  const int barHeight = topLevel.MenuBarHeight();
  // The bar is drawn only when MenuTable knows the window's menu handle.
  const Menu* pMenu = barHeight > 0 ? MenuTable::Instance().Find(topLevel.Menu()) : nullptr;
  if (pMenu) {
    const MenuBarLayout layout(*pMenu);
    painter.MenuBar(gfx::Rect{0, 0, topLevel.Width(), barHeight}, layout.Titles(), layout.Rects(),
                    MenuBarTracker::Instance().OpenTitle(topLevel), Look::MenuFont());
  }
  topLevel.Behavior().Paint(topLevel, painter,
                            gfx::Rect{0, barHeight, topLevel.Width(), topLevel.Height()});
  PaintChildren(topLevel, painter);
}

void WindowPainter::PaintChildren(const Window& window, WidgetPainter& painter) {
  const auto& children = window.Children();
  // Reverse order paints earlier children over later ones.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const Window& control = **child;
    // Skipping a hidden control also skips all of its children.
    if (!control.IsVisible()) continue;
    control.Behavior().Paint(control, painter, control.RectInTopLevel());
    PaintChildren(control, painter);
  }
}

}  // namespace winapi
