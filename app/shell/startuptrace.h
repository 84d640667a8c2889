#pragma once
// A record of the application's start-up and shut-down steps (objects created and deleted,
// settings loaded, saved and reset, texts from later starts, a close the main frame held up
// when the program was told to end), one line per step: "<action>
// <name>". It is written only when the environment variable ARDENIX_STARTUP_TRACE names a
// file, so that the order can be checked against the program's fixed lists.

// Appends the step when tracing; does nothing otherwise.
void TraceStartupStep(const char* action, const char* name);
