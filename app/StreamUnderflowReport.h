#pragma once

// The audio callback only counts the buffers that came with a status flag;
// the GUI thread prints them from here, one line each.

// Prints "Stream underflow detected!" on standard output once for every
// flag counted since the last report.
void ReportStreamUnderflows();

// Reports them ten times a second from the thread's message loop, modal
// dialogs' loops included, until stopped; a stream that failed is reported
// and closed on the same beat (AudioStreamFailure.h).
void StartReportingStreamUnderflows();
void StopReportingStreamUnderflows();
