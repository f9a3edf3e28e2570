#pragma once

#include <rtaudio/RtAudio.h>

// The variant's one driver. A Mac has one sound system; on Linux the one a
// desktop plays through stands in for it, the Linux program's first driver.
// Tests put a driver of their own here to run the start-up on a server of
// theirs.
extern RtAudio::Api MacAudioDriver;
