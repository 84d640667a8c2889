#pragma once
// The database kind that a path's extension names, and the suffix that tells the opening-book
// kinds apart.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

// The kind code of an extension (without the dot, any letter case): 1 "rzh" and "rzg", 2 "rzf",
// 3 "pgn", 4 "rtg", 5 "online", 6 "cli", 9 "rzv" and "rzz", 12 "wmv", 13 to 16 "rtg" with the
// book suffix; 0 for an empty or any other extension.
int KindOfExtension(const SString& extension);

// KindOfExtension of the path's extension.
int KindOfPath(const DirEntry& path);

// The suffix a book kind appends to "rtg": "-g" (13), "-960" (14), "-ouk" (15), "-t" (16);
// empty for every other kind.
SString GetBookKindSuffix(int kind);
