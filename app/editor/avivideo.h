#pragma once
// The media service of the links: plays a video or stream file with the desktop's media player
// when one is installed (mpv, ffplay, vlc or gst-play), started directly with the file as its
// one argument, never through a shell. Without a player the link keeps showing its symbol and
// the user is told that the file cannot be played. It also reads a video file's first
// picture for the link's thumbnail, and whether the file carries a script track (the game
// actions of the program's own recordings).
#include "framework/base/sstring.h"
#include "platform/media/mediafilereader.h"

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

    // The thumbnails' results: a picture, or none (kNoPicture).
    static constexpr int kThumbnailTaken = 0;
    static constexpr int kNoPicture = 11;
    // The picture that stands for a video whose own picture is narrower than kNarrowest.
    static constexpr unsigned kPlaceholderBitmap = 253;
    static constexpr int kNarrowest = 4;

    // Whether the local media file carries a script track; false for a missing or unreadable
    // file and for stream addresses.
    static bool HasScriptStream(const SString& file);
    // The first key frame's picture of a local media file and whether it carries a script
    // track (both also when it has no pictures): kThumbnailTaken with the picture, else
    // kNoPicture with the picture untouched.
    static int GetMediaThumbnail(const SString& file, plat::MediaFrame& picture, bool& hasScript);
    // The first picture of a video file (an AVI file, or any file the reader takes):
    // kThumbnailTaken or kNoPicture; afterwards a picture narrower than kNarrowest pixels, or
    // none, is the placeholder picture. A second call while one reads answers kNoPicture.
    static int GetAviThumbnail(const SString& file, plat::MediaFrame& picture);
    // The placeholder picture of the program's resources; empty when it cannot be read.
    static plat::MediaFrame PlaceholderPicture();
};
