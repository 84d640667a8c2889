#pragma once
// PlayQuarnFrameWnd: the product's frame for playing, which the start portal's Play opens. Its
// window is a PlayQuarnGameWin; it adds the product's play commands to the play frame's and
// hands them the target they act on. The shell makes and finds these frames through the
// play-frame kind InstallPlayQuarnFrames registers.
#include "app/play/quarnframe/playquarncommandtarget.h"
#include "app/play/window/playgameframewnd.h"
#include "app/play/window/playquarngamewin.h"

#include <memory>

class PlayQuarnFrameWnd : public PlayGameFrameWnd {
public:
    // Command numbers that reach the command of another number.
    static constexpr unsigned kBookSettingsItem = 32868, kBookSettingsKey = 40509;
    static constexpr unsigned kExplainAllItem = 32841, kExplainAllKey = 40072;

    PlayQuarnFrameWnd();
    ~PlayQuarnFrameWnd() override;
    // A PlayQuarnGameWin on the parent.
    std::unique_ptr<PlayGameWin> CreatePlayGameWin(Window* parent) override;
    // The play window; null while the frame shows a game window of another kind.
    PlayQuarnGameWin* GetPlayGameWin() const;
    // The product's play window has no recorder.
    bool HasRecorder() const override { return false; }
    // The play frame's commands, then the product's.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // Runs the command of the number's command number (CommandNumber) as a play frame does.
    bool OnCmdMsg(unsigned commandId) override;
    // The number of the command a number reaches: 40509 the book settings' 32868, 40072 the
    // move tutor's 32841, every other number its own.
    static unsigned CommandNumber(unsigned commandId);

    // What the product's commands act on (made on first use, owned by the frame).
    PlayQuarnCommandTarget* GetCommandTarget();
    // Replaces the target (null: the frame's own again on next use).
    void SetCommandTarget(std::unique_ptr<PlayQuarnCommandTarget> target);

private:
    std::unique_ptr<PlayQuarnCommandTarget> commandTarget;
};

// Lets the product's frame manager make, find and count PlayQuarnFrameWnd frames, and makes
// it answer a NullPlayQuarnGameWin for kernels no play frame shows.
void InstallPlayQuarnFrames();
