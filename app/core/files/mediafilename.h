#pragma once
// File names of media files taken from database content (annotations, text items, media
// lists) made safe to use inside a media folder.
#include "framework/base/sstring.h"

// The plain file name of a stored media name: the part after its last '\', '/' or ':';
// empty when nothing usable remains ("", "." or ".."), so the name cannot leave the folder.
SString PlainMediaFileName(const SString& name);
