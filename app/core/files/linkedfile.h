#pragma once
// A file that could not be opened for writing because a symbolic link stands at its path: the
// platform never writes through one (it would change a file elsewhere that the caller never
// named), and the user is told which file it is.
#include "framework/base/sstring.h"

// When a symbolic link stands at the path, tells the user through the feedback manager that the
// file was not written and why; true then.
bool ReportLinkedFileRefused(const SString& path);
