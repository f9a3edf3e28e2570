/*
 * Makes the module's folder the default resource path for surfaces made afterwards, unless no
 * folder was set.
 */
#include "platform/framework/rtas/IPlugRTAS.h"

#include "platform/framework/editor/IGraphics.h"

std::string IPlugRTAS::sModuleHandle;

void IPlugRTAS::UseModulePictures() {
  if (!sModuleHandle.empty()) IGraphics::SetDefaultResourcePath(sModuleHandle);
}
