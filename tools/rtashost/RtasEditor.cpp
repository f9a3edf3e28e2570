/*
 * Teaches the shared HostedView template how to size, open, close and time an RTAS custom view,
 * and instantiates it once here. The editor is built from a view that the group creates and that
 * is attached to the process before HostedView receives it.
 */
#include "tools/rtashost/RtasEditor.h"

#include <string>

using vst3host::HostError;

template <>
struct shellhost::ViewCalls<CCustomView> {
  static bool Size(CCustomView* view, std::int32_t* width, std::int32_t* height) {
    return view->GetViewSize(width, height) == kRTASSuccess;
  }
  static bool Open(CCustomView* view, void* parent) { return view->Open(parent) == kRTASSuccess; }
  static void Close(CCustomView* view) { view->Close(); }
  static int FramesPerSecond(CCustomView* view) { return view->GetFramesPerSecond(); }
};

template class shellhost::HostedView<CCustomView>;

namespace rtashost {

namespace {

CCustomView* MakeAttachedView(IProcessGroup* pGroup, const char* viewName,
                              CEffectProcess* pProcess) {
  CCustomView* view = nullptr;
  if (pGroup->CreateCustomView(viewName, &view) != kRTASSuccess || !view) {
    throw HostError(std::string("the group makes no view ") + viewName);
  }
  // If attaching fails, the view is released before the throw, since it has not yet been handed
  // on.
  if (view->AttachProcess(pProcess) != kRTASSuccess) {
    view->Release();
    throw HostError("the view refuses the process");
  }
  return view;
}

}  // namespace

RtasEditor::RtasEditor(IProcessGroup* pGroup, const char* viewName, CEffectProcess* pProcess)
    : HostedView(MakeAttachedView(pGroup, viewName, pProcess), "rtashost editor") {}

}  // namespace rtashost
