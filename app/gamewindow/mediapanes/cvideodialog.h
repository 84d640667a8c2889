#pragma once
// CVideoDialog: a modeless, resizable window that plays one video file. Its zoom button
// enlarges the picture by a third (never to the screen's width), its first-size button gives
// back the size it opened with, OK closes it. Only one plays at a time: the video service
// opens no second while one is open. InstallVideoDialog makes it the video service's dialog.
#include "app/dialogs/rzdialog.h"
#include "framework/base/link.h"
#include "framework/draw/geometry.h"
#include "platform/media/mediaplayback.h"

#include <memory>
#include <string>

class AutoTimer;
class MediaFrameWin;
class Window;

class CVideoDialog : public RZModelessDialog, public LinkHdl {
public:
    static constexpr unsigned kTemplate = 434;
    static constexpr int kZoom = 1357;
    static constexpr int kFirstSize = 1358;
    // The caption's text, before ": " and the file's name.
    static constexpr int kMsgVideo = 2221;
    static constexpr double kZoomFactor = 1.33;
    // The size of a video whose first picture cannot be read.
    static constexpr int kDefaultWidth = 320;
    static constexpr int kDefaultHeight = 240;
    // How often the picture follows the playback.
    static constexpr unsigned long kFramePeriod = 40;

    // The text and the flag are kept for the caller; the dialog uses neither.
    CVideoDialog(plat::CWnd* parent, const SString& file, const SString& text, int flag);
    ~CVideoDialog() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Starts the playback from the start.
    void Play();
    // The client area becomes the video's size with the margins and the buttons' row; the
    // dialog is centred on the screen.
    void FitToVideo(int width, int height);
    // The buttons' row at the bottom of a client area of the size.
    void LayoutButtons(int width, int height);
    // Enlarges the video by a third unless that reaches the screen's width.
    void Zoom();

    Size GetVideoSize() const;
    Size GetFirstSize() const { return firstSize; }
    bool IsPlaying() const { return playing; }
    const SString& GetText() const { return text; }
    MediaFrameWin* GetVideo() const { return video; }

    // How many video dialogs are open, and the one opened last (null when none is).
    static int OpenCount();
    static CVideoDialog* GetOpenDialog();
    // The video service's entry: opens a dialog for the file and plays it; false (nothing
    // opened) while another is open or when the file does not open.
    static bool Show(plat::CWnd* parent, const SString& file);
    // Where the sound goes (a test gives "fakesink sync=true").
    static void SetSoundOutput(std::string output);

private:
    long OnFrameTimer(void*);
    // The video's place: the margin around it and above the buttons.
    void PlaceVideo(int width, int height);

    SString file;
    SString text;
    plat::MediaPlayback playback;
    std::unique_ptr<Window> videoSlot;
    MediaFrameWin* video = nullptr; // owned by the slot
    std::unique_ptr<AutoTimer> frameTimer;
    int margin = 0;
    int buttonHeight = 0;
    int zoomWidth = 0;
    int okWidth = 0;
    Size firstSize;
    bool playing = false;
    bool counted = false;
};

// Makes the dialog the video service's: links to videos then play in it.
void InstallVideoDialog();
