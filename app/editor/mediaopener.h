#pragma once
// Opening a media file that a link or a page names: the name is outside input (a stored text,
// a clicked link call), so only a file with a known media extension that lies inside the given
// folder is opened, never an absolute path, a drive letter, a ".." step or a program.
#include "framework/base/sstring.h"

#include <string>

class MediaOpener {
public:
    // True for the extensions of pictures, sounds, videos and streams.
    static bool IsKnownMediaFile(const std::string& name);
    // The full path of the name inside the folder; empty when the name is absolute, carries a
    // drive letter or a ".." step, or leads out of the folder.
    static std::string ConfinedPath(const std::string& folder, const std::string& name);
    // Plays the media file of the folder (see AviVideo); false when the name is refused, the
    // file is missing or no player is installed.
    static bool OpenInFolder(const SString& folder, const SString& name);
};
