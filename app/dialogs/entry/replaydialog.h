#pragma once
// CReplayDialog: the remote control of a game window that replays its game move by move:
// pause and continue, a move back or forward, the speed, and the end of the replay. It talks
// to the replay loop only through the kernel's replay delay; the last speed chosen is kept in
// the chess settings ("ReplaySpeed", 0-100, the slider showing 100 minus it).
#include "app/dialogs/rzdialog.h"
#include "framework/draw/bitmap.h"
#include "framework/window/dialogbitmapbutton.h"

class MiniGameKernel;

class CReplayDialog : public RZModelessDialog {
public:
    // Control numbers of the description.
    static constexpr int kBack = 1179;
    static constexpr int kForward = 1180;
    static constexpr int kPause = 1355;
    static constexpr int kLabel = 1356;
    static constexpr int kSpeed = 1228;

    // The pictures of the forward and back buttons.
    static constexpr unsigned kForwardPicture = 264;
    static constexpr unsigned kBackPicture = 265;

    // The dialog for the kernel (not owned) over the parent.
    CReplayDialog(plat::CWnd* parent, MiniGameKernel& kernel);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Wakes the waiting loop and ends the replay, then closes.
    void OnOK() override;
    // The slider's release and the window's closing (which ends the replay).
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    bool IsPaused() const { return paused; }
    // The slider was released at its position: the delay and the setting become 100 minus it,
    // a running wait ends at once, and a paused replay continues.
    void SpeedReleased();

private:
    void TogglePause();

    MiniGameKernel& kernel;
    bool paused = false;
    Bitmap forwardPicture;
    Bitmap backPicture;
    RZDialogBitmapButton forwardButton;
    RZDialogBitmapButton backButton;
};

// The speed setting (0-100); 40 without chess settings.
int GetReplaySpeed();

// Creates and shows the dialog for the kernel over the parent; the window (the dialog deletes
// itself when it goes), null when it could not be made.
plat::HWND OpenReplayDialog(plat::CWnd* parent, MiniGameKernel& kernel);
