#pragma once
// The media service of the links: plays a video or stream file with the desktop's media player
// when one is installed (mpv, ffplay, vlc or gst-play), started directly with the file as its
// one argument, never through a shell. Without a player the link keeps showing its symbol and
// the user is told that the file cannot be played.
#include "framework/base/sstring.h"

#include <functional>
#include <string>

class AviVideo {
public:
    // The width of the video dialog on a screen of the width: 0.6 of it, at least 500.
    static int DialogWidth(int screenWidth);
    // The media player found on the search path; empty when none is installed.
    static std::string FindPlayer();
    // True when a player is installed and the file exists.
    static bool IsPlayable(const SString& path);
    // Plays the file in the media player in a window of the width; without a player, or for a
    // file that is missing, tells the user and answers false.
    static bool OpenVideoDialog(void* parent, int width, const SString& path, const SString& text,
                                int flags);
    // The program's own video dialog, which then plays the files in the player's place; an
    // empty one gives the media player back.
    using VideoDialogOpener = std::function<bool(const SString& path)>;
    static void SetVideoDialogOpener(VideoDialogOpener opener);
};
