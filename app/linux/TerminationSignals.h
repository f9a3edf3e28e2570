#pragma once

#include <signal.h>

// SIGINT and SIGTERM, from a terminal or the session, and SIGHUP, when the
// terminal goes, close the main window as its close box does, so that the
// program ends through its one tear-down with 0. Nothing is done in a signal
// handler: the signals are blocked in every thread and read from a
// descriptor that the message loop watches, so one that comes during the
// start-up waits there and ends the program as soon as the loop runs.

// Blocks those signals in the calling thread and in every thread made after
// it, and ignores SIGPIPE: a reader of the program's output that has gone
// makes writing fail, not the program end. A SIGHUP ignored from the start
// (nohup) stays ignored. Call it first thing, before any library starts a
// thread of its own.
void SetUpProgramSignals();
// From now on the calling thread's message loop closes the main window (or,
// without one, ends) when one of the signals comes.
void CloseMainWindowOnTerminationSignals();

// The signals whose blocking or disposition SetUpProgramSignals changes (or
// would change): a program that this one starts gets them at their defaults,
// with nothing blocked.
sigset_t SignalsSetUpForTheProgram();
