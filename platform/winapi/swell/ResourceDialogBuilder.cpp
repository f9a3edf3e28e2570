#include "platform/winapi/swell/ResourceDialogBuilder.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/swell/ControlGenerator.h"

namespace swell {

namespace {

// The small control face of the screens the records are written for: 11
// points, a pixel each. Every caption of the program's lists fits its
// record's width at that size.
constexpr int kFontSize = 11;

}  // namespace

const SwellDialogResource* ResourceDialogBuilder::Find(const SwellDialogResource* resources,
                                                       int id) {
  const SwellDialogResource* pResource = resources;
  while (pResource && pResource->id != id) pResource = pResource->next;
  return pResource;
}

HWND ResourceDialogBuilder::Build(const SwellDialogResource& resource, HWND parent,
                                  DLGPROC procedure, LPARAM parameter) {
  const bool child =
      (resource.windowFlags & kSwellChildWindow) && winapi::Desktop::Instance().Find(parent);
  winapi::DialogLayout layout;
  layout.style = child ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
  layout.clientWidth = resource.width;
  layout.clientHeight = resource.height;
  layout.caption = resource.title ? resource.title : "";
  layout.font = gfx::Font{winapi::Look::kFamily, kFontSize, false, false};
  return winapi::DialogBuilder::Build(layout, parent, procedure, parameter,
                                      [&](HWND view) { Fill(resource, view, child); });
}

void ResourceDialogBuilder::Fill(const SwellDialogResource& resource, HWND view, bool child) {
  // The application's menu bar shows a window's menu, not the window.
  if (!child) winapi::Desktop::Instance().Find(view)->SetMenuBarElsewhere(true);
  if (!resource.builder) return;
  ControlGenerator& generator = ControlGenerator::Instance();
  generator.EnterView(view, resource.windowFlags);
  resource.builder(view, resource.windowFlags);
  generator.LeaveView(view);
}

}  // namespace swell
