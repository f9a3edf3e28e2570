/*
 * Keeps one Hooks for the whole process, made on the first call to Instance.
 */
#include "platform/winapi/Hooks.h"

namespace winapi {

Hooks& Hooks::Instance() {
  static Hooks hooks;
  return hooks;
}

}  // namespace winapi
