#pragma once
// PlayQuarnGameWinLink: the game-window link through which the product's play kernel reaches
// PlayQuarnGameWin. Beside the play link it answers the main engine (the engine of the first
// engine pane, none while that pane has no engine), the book of the book pane, and the panes'
// visibility, and it shows the kernel's status texts: on the board and in the chat pane (the
// main title without one). Every operation is safe without the pane it concerns.
#include "app/playwindow/window/playgamekernelgamewinlink.h"

#include "platform/system/messagequeue.h"

#include <cstdint>
#include <memory>

class PlayQuarnGameWin;
class PlayQuarnKernelLink;
class RtgBook;
namespace ChessEngine64 {
class OpeningsBook;
}

class PlayQuarnGameWinLink : public PlayGameKernelGameWinLink {
public:
    // Slots of the media panes whose visibility the kernel asks.
    static constexpr int kStreamingSlot = 18;
    static constexpr int kEncoderSlot = 19;

    // A link of the window (not owned; it owns the link), with the product kernel's side of it.
    explicit PlayQuarnGameWinLink(PlayQuarnGameWin* window);
    ~PlayQuarnGameWinLink() override;

    // The link the product kernel speaks through (owned; it lives as long as this link, which
    // outlives the kernel).
    PlayQuarnKernelLink& GetKernelSide() const { return *kernelSide; }

    // The engine of the first engine pane; null without that pane or while it has no engine.
    ChessEngine64::EngineWrapper* GetMainEngine() override;
    // The book pane's book; null without one.
    RtgBook* GetShownBook();
    // The book pane shows the book when it is a three-file book; nothing without a book pane.
    void SetShownBook(ChessEngine64::OpeningsBook* book);
    // The book pane re-reads its tree; nothing without one.
    void RefreshBookPane();
    // The notation pane shows its current tab.
    void ShowCurrentNotationTab();
    bool IsEncoderPaneVisible();
    bool IsStreamingPaneVisible();
    // The window and its panes repaint, then the kernel's views refresh.
    void RefreshWindow();
    // The views follow the position, then the window re-arms its move tutor.
    void ShowPosition(GameCursor& cursor) override;
    // A shown move tutor is hidden (ToggleMoveTutor's answer); false otherwise.
    bool CloseMoveTutor();
    // The window's platform window.
    plat::HWND GetPlatformWindow();
    // The window's link-forward operation: nothing in this window.
    void ForwardToWindow() {}
    // The board's character says a non-empty text (with the style value); then the chat pane
    // shows the text (also an empty one), or the main window's title becomes it when the window
    // has no chat pane.
    void ShowStatusText(const SString& text, int style);

    PlayQuarnGameWin* GetQuarnWindow() const { return quarnWindow; }

private:
    PlayQuarnGameWin* quarnWindow;
    std::unique_ptr<PlayQuarnKernelLink> kernelSide;
};
