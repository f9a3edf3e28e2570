#pragma once

#include <rtaudio/RtAudio.h>

#include <atomic>
#include <cstdint>

// Calls since the last stream start; the first 51 are silent. Counted on
// the audio thread and cleared on the GUI thread while no stream runs, but
// read while it runs from other threads (a JACK client of a test's that
// ties its periods to the program's calls): a whole 32-bit value each time.
extern std::atomic<uint32_t> CallbackCount;
// Calls that came with a status flag (an underflow or overflow) and are not
// reported yet: the callback may not print, so the GUI thread does.
extern std::atomic<uint32_t> StreamUnderflows;
// The input channels the stream opened, 1 or 2; set while no stream runs.
// With one, that channel feeds both of the plug-in's inputs, as mono input
// does.
extern uint32_t StreamInputChannels;
// The fade-in's gain: 0 at a start, raised each frame until it reaches 1.
extern double FadeInGain;

// The duplex stream's callback: 64-bit samples, two output channels and
// StreamInputChannels input channels, each channel a run of nFrames
// samples. After 51 silent calls it runs the plug-in over the input in
// blocks of SignalVectorFrames, fades the first processed buffer in and
// scales the output by 0.25. No block reaches past the buffer:
// the last block of a call is cut short at its end, and the next call starts
// a new block at its frame 0. A status flag is counted in StreamUnderflows
// and the call goes on as usual. 0: the stream goes on; 2 (stop at once,
// nothing written) once the stream has failed (AudioStreamFailure.h).
int AudioStreamCallback(void* outputBuffer, void* inputBuffer, unsigned int nFrames,
                        double streamTime, RtAudioStreamStatus status, void* userData);
