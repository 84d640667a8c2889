#pragma once
// The start portal's play classes: PlayQuarnFrameWnd, the play frame the portal's Play opens,
// whose window is a PlayQuarnGameWin, and NullPlayQuarnGameWin, the invisible play window the
// product's frame manager answers when no play frame shows the kernel asked about. The shell
// makes and finds these frames through the play-frame kind InstallPlayQuarnFrames registers.
#include "app/play/window/playgameframewnd.h"
#include "app/play/window/playquarngamewin.h"

// The invisible play window: it has no frame, no parent, no kernel and no board.
class NullPlayQuarnGameWin : public PlayQuarnGameWin {
public:
    NullPlayQuarnGameWin() : PlayQuarnGameWin(nullptr, nullptr) {}
};

// The play frame of the start portal: a play frame with the play commands where the user
// plays against the engine.
class PlayQuarnFrameWnd : public PlayGameFrameWnd {
public:
    PlayQuarnFrameWnd();
    // A PlayQuarnGameWin on the parent.
    std::unique_ptr<PlayGameWin> CreatePlayGameWin(Window* parent) override;
    // The play window; null while the frame shows a game window of another kind.
    PlayQuarnGameWin* GetPlayGameWin() const;
    // The product's play window has no recorder.
    bool HasRecorder() const override { return false; }
};

// Lets the product's frame manager make, find and count PlayQuarnFrameWnd frames, and makes
// answers a NullPlayQuarnGameWin for kernels no play frame shows.
void InstallPlayQuarnFrames();
