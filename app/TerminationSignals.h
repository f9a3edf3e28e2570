#pragma once

// SIGINT and SIGTERM, from a terminal or the session, close the main window
// as its close box does, so that the program ends through its one tear-down
// with 0. Nothing is done in a signal handler: the signals are blocked and
// read from a descriptor that the message loop watches.

// Blocks both signals in the calling thread and in every thread made after
// it. Call it first thing, before any library starts a thread of its own.
void BlockTerminationSignals();
// From now on the calling thread's message loop closes the main window (or,
// without one, ends) when either signal comes.
void CloseMainWindowOnTerminationSignals();
