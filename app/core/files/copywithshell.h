#pragma once
// The file copy that long operations use for single files, creating missing folders.
#include "framework/base/sstring.h"

#include <cstdint>

// Copies the source file to the destination path, creating the destination's folders
// without asking and replacing an existing file; 0 success, 7 error.
std::int32_t CopyWithShell(const SString& source, const SString& destination);
