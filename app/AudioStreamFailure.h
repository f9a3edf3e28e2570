#pragma once

#include <rtaudio/RtAudio.h>

#include <atomic>
#include <string>

// The audio library reports through the error callback that openStream
// takes, once a stream is open, instead of throwing or printing: on the
// thread that called it, and on its own audio thread when the stream's
// reads or writes fail (its PulseAudio loop then fails at once on every
// round, for ever). A report from any thread but the stream's owner marks
// the stream as failed: the audio callback then asks the library to stop,
// and the owner's message loop reports it once and closes the stream, so
// that the next start finds none running.

// Passed to openStream.
void OnAudioStreamError(RtAudioError::Type type, const std::string& errorText);

// Makes the calling thread the stream's owner and forgets earlier failures;
// the GUI thread calls it before it opens a stream.
void BeginAudioStreamStart();
// True when a library call of the owner since the last BeginAudioStreamStart
// reported an error (not a warning): with the callback in place the library
// reports it there rather than throwing.
bool AudioStreamStartFailed();

// The RtAudio object whose stream has been opened since it was made (null
// for none): the library keeps the error callback after the stream closes,
// and its stop of a closed stream then follows a null handle (JACK, ALSA)
// where it would otherwise report that no stream is open.
void NoteAudioStreamOpened(const RtAudio* audio);
bool AudioErrorsGoToCallback(const RtAudio& audio);

// Set from the library's own threads; read by the audio callback.
extern std::atomic<bool> AudioStreamFailed;

// On the owner's loop: a failed stream gets one line on standard error and
// is stopped and closed, quietly. Nothing happens while none failed.
void CloseFailedAudioStream();
