#pragma once

#include <cstddef>

#include "app/ReportRateLimiter.h"

// The MIDI input callback's report of a message too long for the plug-in,
// "NOT EXPECTING <length> midi callback msg len", through the debug print.
// A device can send thousands a second (running status packs several
// messages into one event): a few lines a second are printed, and the next
// line printed after a second with more tells how many were left out.
// Called on the MIDI input thread only.
void ReportUnexpectedMidiMessage(size_t length);

// Starts the reports afresh, none held back, on the clock given; for tests,
// while no MIDI input thread runs.
void RestartUnexpectedMidiReports(ReportRateLimiter::Clock clock);
