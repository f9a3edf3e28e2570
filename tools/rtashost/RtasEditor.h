#pragma once

#include "platform/rtas/IProcessGroup.h"
#include "tools/shellhost/HostedView.h"

namespace rtashost {

// A process's editor as an RTAS host opens it: the custom view of the
// registered name made by the group, attached to the process, then opened
// and served as every shell's (HostedView).
class RtasEditor : public shellhost::HostedView<CCustomView> {
 public:
  // Throws HostError when the group makes no such view, the view refuses
  // the process, or HostedView's does.
  RtasEditor(IProcessGroup* pGroup, const char* viewName, CEffectProcess* pProcess);

  CCustomView* View() const { return Get(); }
};

}  // namespace rtashost

extern template class shellhost::HostedView<CCustomView>;
