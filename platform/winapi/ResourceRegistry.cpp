/*
 * Looks up dialog and menu templates by number in one process-wide registry, which the Register
 * functions fill.
 */
#include "platform/winapi/ResourceRegistry.h"

#include "platform/winapi/Resources.h"

namespace winapi {

namespace {

// A name pointer whose value is below 65536 carries a resource number.
bool NumberOf(LPCSTR name, int* pId) {
  // A null name or a string name is refused, so a resource named by text is never found.
  if (!name || !IS_INTRESOURCE(name)) return false;
  *pId = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  return true;
}

}  // namespace

ResourceRegistry& ResourceRegistry::Instance() {
  // As a function-local static, the registry is built on first use, so registering during static
  // initialisation does not depend on initialisation order.
  static ResourceRegistry registry;
  return registry;
}

const DialogTemplate* ResourceRegistry::FindDialog(LPCSTR name) const {
  int id = 0;
  if (!NumberOf(name, &id)) return nullptr;
  const auto found = mDialogs.find(id);
  // std::map nodes do not move, so this pointer stays valid while other resources are added.
  return found == mDialogs.end() ? nullptr : &found->second;
}

const MenuTemplate* ResourceRegistry::FindMenu(LPCSTR name) const {
  int id = 0;
  return NumberOf(name, &id) ? FindMenu(id) : nullptr;
}

const MenuTemplate* ResourceRegistry::FindMenu(int id) const {
  const auto found = mMenus.find(id);
  return found == mMenus.end() ? nullptr : &found->second;
}

void RegisterDialogTemplate(int id, const DialogTemplate& dialog) {
  ResourceRegistry::Instance().AddDialog(id, dialog);
}

void RegisterMenuTemplate(int id, const MenuTemplate& menu) {
  ResourceRegistry::Instance().AddMenu(id, menu);
}

}  // namespace winapi
