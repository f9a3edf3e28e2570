#pragma once

#include "platform/framework/IPlugInstanceInfo.h"

class BrivoxAxebench;

// Makes one plug-in object; the caller owns it. Plug-ins are made one at a
// time across the whole process. Answers null when memory runs out, for the
// object or inside its constructor; any other exception from the constructor
// reaches the caller, with the object's memory already freed. The plug-in
// formats pass no instance info; the standalone program passes its MIDI
// output.
BrivoxAxebench* MakePlug(const IPlugInstanceInfo& instanceInfo = IPlugInstanceInfo());
