/*
 * Opens an AAX effect's editor by running the effect's create-GUI procedure and initializing the
 * editor with the instance's parameters, then hands it to HostedView. ViewCalls maps HostedView's
 * size, open, close and frame-rate calls onto the AAX_IEffectGUI methods, each reporting success
 * only for kAAX_Success.
 */
#include "tools/aaxhost/AaxEditor.h"

using vst3host::HostError;

// HostedView reaches the editor only through this specialization, so it must match
// AAX_IEffectGUI's methods.
template <>
struct shellhost::ViewCalls<AAX_IEffectGUI> {
  static bool Size(AAX_IEffectGUI* gui, std::int32_t* width, std::int32_t* height) {
    return gui->GetViewSize(width, height) == kAAX_Success;
  }
  static bool Open(AAX_IEffectGUI* gui, void* parent) {
    return gui->CreateViewContainer(parent) == kAAX_Success;
  }
  static void Close(AAX_IEffectGUI* gui) { gui->DeleteViewContainer(); }
  static int FramesPerSecond(AAX_IEffectGUI* gui) { return gui->GetViewFramesPerSecond(); }
};

// The explicit instantiation here matches the extern template in the header, so
// HostedView<AAX_IEffectGUI> is compiled in this file only.
template class shellhost::HostedView<AAX_IEffectGUI>;

namespace aaxhost {

namespace {

AAX_IEffectGUI* MakeBoundGui(const HostEffectDescriptor& effect,
                             AAX_IEffectParameters* parameters) {
  const auto proc = effect.procs.find(kAAX_ProcCreateEffectGUI);
  if (proc == effect.procs.end()) throw HostError("the effect has no create-GUI procedure");
  AAX_IEffectGUI* gui = reinterpret_cast<AAX_CreateGUIProc>(proc->second)();
  if (!gui) throw HostError("the create-GUI procedure gave no editor");
  // On failure the editor is released here, because HostedView has not yet taken it and nothing
  // else would free it.
  if (gui->Initialize(parameters) != kAAX_Success) {
    gui->Release();
    throw HostError("the editor refuses the instance");
  }
  return gui;
}

}  // namespace

// MakeBoundGui runs before the base class is built, so its throws happen before HostedView owns
// anything.
AaxEditor::AaxEditor(const HostEffectDescriptor& effect, AAX_IEffectParameters* parameters)
    : HostedView(MakeBoundGui(effect, parameters), "aaxhost editor") {}

}  // namespace aaxhost
