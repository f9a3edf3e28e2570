#include "app/PluginInstance.h"

IPlugStandalone* PluginInstance = nullptr;
